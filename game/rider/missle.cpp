/*
 * Ends a projectile at its first contact with the rider or the ground; the rider also takes damage
 * and sets off effectDestroy.
 */
#include "game/rider/missle.h"

#include "common/tagged_component.h"
#include "game/rider/wheel_health.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(Missle);

void Missle::OnTriggerEnter(Collider& other) {
    if (used_) return;
    if (other.CompareTag("Player")) {
        // Marked before the hit, so a second rider collider touched before the object is gone does
        // no further damage.
        used_ = true;
        HitRider(*other.gameObject());
        Object::Destroy(gameObject());
    } else if (other.CompareTag("Ground")) {
        used_ = true;
        Object::Destroy(gameObject());
    }
}

void Missle::HitRider(GameObject& rider) {
    if (WheelHealth* health = TaggedComponentInParent<WheelHealth>(rider)) health->Damage(kDamage);
    if (!effectDestroy) return;
    // Detached from the missile, which is destroyed right after this, so the effect can play to
    // its end.
    effectDestroy->transform()->SetParent(nullptr, true);
    effectDestroy->Play();
    Object::Destroy(effectDestroy->gameObject(), effectDestroy->duration + effectDestroy->startLifetime);
}

}  // namespace mw
