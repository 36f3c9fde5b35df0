/*
 * Damages an enemy on trigger contact: the tag filters colliders first, then the Enemy is looked
 * up from the collider's object, and none found means no damage.
 */
#include "game/rider/blade.h"

#include "common/tagged_component.h"
#include "game/rider/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(Blade);

void Blade::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    if (Enemy* enemy = TaggedComponentInParent<Enemy>(*other.gameObject())) enemy->DamageEnemy(forceDamaage, false);
}

}  // namespace mw
