/*
 * Runs an enemy that chases the rider, can be knocked down and gets up again, and dies for money.
 * DamageEnemy() chooses between Die() and KnockDown(); both switch the agent off and swap the
 * visible body, and WakeUp() undoes the knock-down. The isDie flag and the wakeUp_ timer tie these
 * together: death sets the one and kills the other, so a dead enemy does not stand up.
 */
#include "game/rider/enemy.h"

#include "game/economy/money_spawner.h"
#include "game/flow/enemys_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_sounds.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(Enemy);

void Enemy::Start() {
    if (Monowheel* monowheel = gameObject()->scene()->FindObjectOfType<Monowheel>()) _target = monowheel->transform();
    _moneySpawner = gameObject()->scene()->FindObjectOfType<MoneySpawner>();
    LevelController* level = LevelController::Instance();
    // An enemy already dead at its first frame gets no listener, as it has no reaction to play.
    if (level && !isDie) level->AddVerdictListener([this] { Reaction(); }, this);
    if (EnemysController* enemies = EnemysController::Instance()) enemies->AddEnemy();
    ChangeMoveTarget();
}

void Enemy::Update() {
    if (!isDie) ChangeMoveTarget();
}

void Enemy::ChangeMoveTarget() {
    // The agent is off during a knock-down while Update() keeps running, so it is checked before
    // it gets a destination.
    if (_agent && _agent->isActiveAndEnabled() && _target) _agent->SetDestination(_target->position());
}

void Enemy::DamageEnemy(int damageCount, bool isKnock) {
    // Keeps repeated hits on a dead enemy from paying and counting it twice.
    if (isDie) return;
    ammountHealth -= damageCount;
    LevelSounds::Play(ammountHealth <= 0 ? LevelSound::Kill : LevelSound::Hit);
    if (ammountHealth <= 0) Die();
    else if (isKnock) KnockDown();
}

void Enemy::Die() {
    isDie = true;
    SetAgentEnabled(false);
    if (effectDie) effectDie->Play();
    ShowBody(bodyDie.get());
    if (LevelController* level = LevelController::Instance()) level->RemoveVerdictListeners(this);
    // Paid before it counts, so the kill that wins the level still pays.
    if (_moneySpawner) _moneySpawner->SpawnMoneyAt(price, transform()->position());
    if (EnemysController* enemies = EnemysController::Instance()) enemies->EnemyDie();
    transform()->SetParent(nullptr, true);
    // Drops a wake-up still pending from KnockDown(), which would otherwise come due on a dead
    // enemy.
    wakeUp_.Kill();
    Tween::DelayedCall(kDeadSeconds, [this] { DestoryedEnemy(); }, this);
}

// A knock-down during a knock-down lays it out for the full time again.
void Enemy::KnockDown() {
    SetAgentEnabled(false);
    ShowBody(bodyKnock.get());
    if (effectDamage) effectDamage->Play();
    // The old timer must go first, or it would end the new knock-down early.
    wakeUp_.Kill();
    wakeUp_ = Tween::DelayedCall(kKnockSeconds, [this] { WakeUp(); }, this);
}

void Enemy::WakeUp() {
    if (isDie) return;
    SetAgentEnabled(true);
    ShowBody(body.get());
}

void Enemy::DestoryedEnemy() {
    TransformTween::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([this] { Object::Destroy(gameObject()); });
}

void Enemy::Attack(WheelHealth& wheelHealth) {
    if (_anim) _anim->SetTrigger("Attack");
    Ref<WheelHealth> rider = &wheelHealth;
    // The rider is checked again when the blow lands, since it may be gone by then.
    Tween::DelayedCall(kAttackSeconds, [rider] { if (rider) rider->Damage(kAttackDamage); }, this);
}

void Enemy::Reaction() {
    if (_agent) _agent->speed = 0.0f;
    if (_anim) _anim->SetTrigger("Reaction");
    if (LevelController* level = LevelController::Instance()) level->RemoveVerdictListeners(this);
}

void Enemy::ShowBody(GameObject* shown) {
    // At most one body is left visible; if the requested one is null, the others are hidden and
    // nothing is shown.
    for (GameObject* visual : {body.get(), bodyKnock.get(), bodyDie.get()})
        if (visual) visual->SetActive(visual == shown);
}

void Enemy::SetAgentEnabled(bool enabled) {
    if (_agent) _agent->SetEnabled(enabled);
}

}  // namespace mw
