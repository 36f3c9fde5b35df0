/*
 * Damages enemies as their colliders enter a short-lived trigger, with hit_ remembering for the
 * field's whole life who has already been hit.
 */
#include "game/rider/explosion_field.h"

#include <algorithm>

#include "common/tagged_component.h"
#include "game/rider/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(ExplosionField);

void ExplosionField::Start() { Object::Destroy(gameObject(), kLifeSeconds); }

// An enemy with two colliders in the field is hit once.
void ExplosionField::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Enemy")) return;
    Enemy* enemy = TaggedComponentInParent<Enemy>(*other.gameObject());
    if (!enemy || std::find(hit_.begin(), hit_.end(), enemy) != hit_.end()) return;
    hit_.push_back(enemy);
    // The false asks for no knock-down, so an enemy that survives the blast stays on its feet.
    enemy->DamageEnemy(kDamage, false);
}

}  // namespace mw
