/*
 * Drives a boss from its first frame to its removal. Start() finds the rider, sizes the health bar
 * and registers for the level's verdict; Update() then keeps steering at the rider until isDie is
 * set. Damage comes in through DamageBoss(), which goes on to Hit() while health remains and to
 * Die() otherwise. The swing, the slide after a hit, the colour flash and the removal finish in
 * delayed calls owned by the boss, so the fields they read may have changed since they were set
 * up.
 */
#include "game/rider/boss.h"

#include "game/economy/money_spawner.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_goals.h"
#include "game/rider/bot_pointer.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"
#include "platform/tween/tween.h"

namespace mw {
MW_REGISTER_TYPE(Boss);

void Boss::Start() {
    if (Monowheel* monowheel = gameObject()->scene()->FindObjectOfType<Monowheel>()) _target = monowheel->transform();
    _moneySpawner = gameObject()->scene()->FindObjectOfType<MoneySpawner>();
    _botPointer = gameObject()->GetComponent<BotPointer>();
    if (_sliderHealth) {
        _sliderHealth->minValue = 0.0f;
        // The health at this moment counts as full: with 30, a later hit of 10 leaves the bar at
        // 20 of 30.
        _sliderHealth->maxValue = static_cast<float>(ammountHealth);
        _sliderHealth->SetValue(static_cast<float>(ammountHealth));
    }
    if (dieBlood) dieBlood->SetActive(true);
    // The owner passed here is what Die() and Reaction() use to take the listener off again.
    if (LevelController* level = LevelController::Instance())
        level->AddVerdictListener([this] { Reaction(); }, this);
    if (EnemysController* enemies = EnemysController::Instance()) {
        // The total goes up before Counter() runs, so the boss is already included in it.
        enemies->maxEnemys += 1;
        enemies->Counter();
    }
    ChangeMoveTarget();
}

void Boss::Update() {
    // The rider keeps moving, so the destination is renewed every frame.
    if (!isDie) ChangeMoveTarget();
}

void Boss::ChangeMoveTarget() {
    if (_agent && _target) _agent->SetDestination(_target->position());
}

// A dead boss no longer swings; the damage is dealt even if the rider has moved off meanwhile, and
// never once the boss is gone (the delayed call is the boss's).
void Boss::Attack(WheelHealth& wheelHealth) {
    if (isAttack || isDie) return;
    isAttack = true;
    Trigger("Attack");
    _wheelHealth = &wheelHealth;
    Tween::DelayedCall(kAttackSeconds, [this] { RangeAttack(); }, this);
}

void Boss::RangeAttack() {
    if (_wheelHealth) _wheelHealth->Damage(kAttackDamage);
    if (effectAttack) effectAttack->Play();
    // Attack() turns calls away until this is cleared, so touches during one swing do not stack up
    // damage.
    isAttack = false;
}

void Boss::DamageBoss(int damageCount, Transform& dir) {
    if (isDie) return;
    if (auto* sound = gameObject()->GetComponent<AudioSource>()) sound->Play();
    ammountHealth -= damageCount;
    if (_sliderHealth) _sliderHealth->SetValue(static_cast<float>(ammountHealth));
    // Damage beyond the remaining health still kills: 5 left and a hit of 10 gives -5.
    if (ammountHealth <= 0) Die();
    else Hit(dir);
}

void Boss::Die() {
    // Set before the rest: it stops the steering, turns away further hits and swings, and keeps a
    // slide still pending from Hit() from switching the agent back on.
    isDie = true;
    if (LevelController* level = LevelController::Instance()) level->RemoveVerdictListeners(this);
    if (_agent) _agent->SetEnabled(false);
    if (_sliderHealth) _sliderHealth->gameObject()->SetActive(false);
    if (effectDie) effectDie->Play();
    if (body) body->gameObject()->SetActive(false);
    if (_moneySpawner) _moneySpawner->SpawnMoneyAt(price, transform()->position());
    transform()->SetParent(nullptr, true);
    if (weapon) TransformTween::Scale(weapon->transform(), 0.0f, kWeaponShrinkSeconds).SetTarget(weapon.get());
    if (effectAttack) effectAttack->gameObject()->SetActive(false);
    if (LevelGoals* goals = LevelGoals::Instance()) goals->AddBoss();
    Tween::DelayedCall(kRemoveAfterSeconds, [this] { DestoryedEnemy(); }, this);
}

// The push away from the monowheel shows only while the agent lets go of the boss's position.
void Boss::Hit(Transform& dir) {
    if (effectDamage) effectDamage->Play();
    Trigger("Damage");
    if (_rb) {
        if (_agent) _agent->SetEnabled(false);
        _rb->SetVelocity(Vector3::zero());
        _rb->isKinematic = false;
        Vector3 boss = transform()->position();
        Vector3 from = dir.position();
        // The body is still kinematic for the engine until the next step: the impulse is given as its speed.
        Vector3 impulse = Vector3(boss.x - from.x, boss.y, boss.z - from.z) * kPushPerMetre;
        // Impulse over mass is speed: 2 m apart along x gives 44 N·s, which moves a body of mass 4
        // at 11 m/s.
        _rb->SetVelocity(impulse / _rb->mass);
        Tween::DelayedCall(kFreeSeconds, [this] {
            if (_rb) _rb->isKinematic = true;
            if (_agent && !isDie) _agent->SetEnabled(true);
        }, this);
    }
    TintBody(damageColor);
    Tween::DelayedCall(kFlashHoldSeconds, [this] { TintBody(normalColor); }, this);
}

void Boss::TintBody(Color color) {
    if (!body) return;
    Material* material = body->material();
    // The fade starts from the colour the material shows, so the same call serves both the tint
    // and the return.
    Tween::To([material] { return material->color; }, [material](Color c) { material->color = c; }, color,
              kFlashSeconds)
        .SetTarget(body.get());
}

void Boss::DestoryedEnemy() {
    if (_botPointer) _botPointer->Remove();
    // The object is destroyed when the shrink completes, about 2.5 s after death at normal game
    // speed.
    TransformTween::Scale(transform(), 0.0f, kShrinkSeconds).SetTarget(this).OnComplete([this] {
        Object::Destroy(gameObject());
    });
}

void Boss::Reaction() {
    if (_agent) _agent->speed = 0.0f;
    Trigger("Reaction");
    if (effectAttack) effectAttack->gameObject()->SetActive(false);
    // Taken off here as well, so the reaction plays once.
    if (LevelController* level = LevelController::Instance()) level->RemoveVerdictListeners(this);
}

void Boss::Trigger(const char* name) {
    if (_anim) _anim->SetTrigger(name);
}

}  // namespace mw
