/*
 * Reacts to colliders tagged Player by crushing the obstacle and then damaging the rider's health;
 * either step is skipped on its own if its target is missing.
 */
#include "game/rider/bomb.h"

#include "common/tagged_component.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/wheel_health.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(Bomb);

void Bomb::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (crushObstacle) crushObstacle->Crush();
    if (WheelHealth* health = TaggedComponentInParent<WheelHealth>(*other.gameObject())) health->Damage(kDamage);
}

}  // namespace mw
