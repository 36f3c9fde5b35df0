#include "game/rider/monowheel_collision.h"

#include "common/tagged_component.h"
#include "game/economy/coin.h"
#include "game/flow/gates_controller.h"
#include "game/flow/level_sounds.h"
#include "game/flow/vibration_manager.h"
#include "game/rider/boss.h"
#include "game/rider/crush_obstacle.h"
#include "game/rider/enemy.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_animation.h"

namespace mw {
MW_REGISTER_TYPE(MonowheelCollision);

namespace {
void HeavyPulse() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->KillVibration();
}
}  // namespace

void MonowheelCollision::Start() {
    _monowheel = gameObject()->GetComponentInParent<Monowheel>();
    _wheelHealth = gameObject()->GetComponentInParent<WheelHealth>();
    _gatesController = gameObject()->scene()->FindObjectOfType<GatesController>();
    if (!_monowheel) Log::Error(Log::Cat("[", gameObject()->name(), "] MonowheelCollision without Monowheel in parent"));
    if (!_wheelHealth) Log::Error(Log::Cat("[", gameObject()->name(), "] MonowheelCollision without WheelHealth in parent"));
}

// An object already on its way out (a claimed coin, a passed gate trigger) was used by an earlier
// contact of this frame and is left alone.
void MonowheelCollision::OnTriggerEnter(Collider& other) {
    GameObject& object = *other.gameObject();
    if (object.isDestroying()) return;
    if (object.CompareTag("Enemy")) {
        if (Enemy* enemy = TaggedComponent<Enemy>(object)) TouchEnemy(*enemy);
    } else if (object.CompareTag("Boss")) {
        TouchBoss(object);
    } else if (object.CompareTag("Coin")) {
        if (Coin* coin = TaggedComponent<Coin>(object)) coin->ClaimCoin();
    } else if (object.CompareTag("Obstacle")) {
        TouchObstacle(object);
    } else if (object.CompareTag("Water")) {
        LevelSounds::Play(LevelSound::Splash);
        if (_monowheel) _monowheel->ToStart();
    } else if (object.CompareTag("GateTrigger")) {
        PassGateTrigger(object);
    }
}

// A standing rider against a boss is swung at again whenever the last swing is over.
void MonowheelCollision::OnTriggerStay(Collider& other) {
    GameObject& object = *other.gameObject();
    if (object.isDestroying() || !object.CompareTag("Boss") || isRide() || !_wheelHealth) return;
    if (Boss* boss = TaggedComponent<Boss>(object)) boss->Attack(*_wheelHealth);
}

// A dead enemy lying on the road is neither hit nor attacks.
void MonowheelCollision::TouchEnemy(Enemy& enemy) {
    if (enemy.isDie) return;
    if (!isRide()) {
        if (_wheelHealth) enemy.Attack(*_wheelHealth);
        return;
    }
    enemy.DamageEnemy(force, true);
    HeavyPulse();
}

void MonowheelCollision::TouchBoss(GameObject& object) {
    Boss* boss = TaggedComponent<Boss>(object);
    if (!boss) return;
    if (!isRide()) {
        if (_wheelHealth) boss->Attack(*_wheelHealth);
        return;
    }
    boss->DamageBoss(force, *transform());
    HeavyPulse();
}

// Crates along the barriers are plain obstacles: they shake the camera without breaking.
void MonowheelCollision::TouchObstacle(GameObject& object) {
    if (auto* obstacle = object.GetComponent<CrushObstacle>()) obstacle->Crush();
    if (Camera* camera = Camera::main())
        if (auto* shake = camera->GetComponent<TweenAnimation>()) shake->DORestart();
    HeavyPulse();
}

void MonowheelCollision::PassGateTrigger(GameObject& trigger) {
    if (_gatesController) _gatesController->UnlockSpawn();
    Object::Destroy(&trigger);
}

bool MonowheelCollision::isRide() const { return _monowheel && _monowheel->isRide; }

}  // namespace mw
