#include "game/rider/bullet.h"

#include "common/tagged_component.h"
#include "game/flow/vibration_manager.h"
#include "game/rider/enemy.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(Bullet);

void Bullet::Start() { Object::Destroy(gameObject(), lifeSeconds); }

// Two enemies touched in one step: the first one takes the shot. A body lying dead lets it through.
void Bullet::OnTriggerEnter(Collider& other) {
    if (used_ || !other.CompareTag("Enemy")) return;
    Enemy* enemy = TaggedComponent<Enemy>(*other.gameObject());
    if (!enemy || enemy->isDie) return;
    used_ = true;
    enemy->DamageEnemy(force, false);
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->ShotVibration();
    Object::Destroy(gameObject());
}

}  // namespace mw
