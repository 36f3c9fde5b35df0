/*
 * Throws stones at a target that the trigger callbacks supply: contact with a "Player" collider
 * sets it, an exit clears it. Update turns time with a target into throws, and ThrowRock tweens a
 * new stone to the point where the target is at that moment. Die lets the tower's effect outlive
 * it, reports the tower to the level goals and removes it.
 */
#include "game/rider/enemy_shooter.h"

#include "game/flow/level_goals.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(EnemyShooter);

void EnemyShooter::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Player")) target = other.transform();
}

void EnemyShooter::OnTriggerExit(Collider&) { target = nullptr; }

void EnemyShooter::Update() {
    // The timer keeps its value without a target: 1.5 s gathered before an exit leave 0.5 s to
    // wait at the default dilay.
    if (!target) return;
    timer += Time::deltaTime();
    if (timer < dilay) return;
    ThrowRock();
    timer = 0.0f;
}

void EnemyShooter::ThrowRock() {
    Transform* from = pointSpawnRock ? pointSpawnRock.get() : transform();
    rock = Instantiate(prefabRock, from->position(), from->rotation());
    if (!rock) return;
    TransformTween::Move(rock->transform(), target->position(), kFlightSeconds).SetTarget(rock.get());
    Object::Destroy(rock.get(), kStoneLifeSeconds);
}

void EnemyShooter::Die() {
    if (isDie) return;
    isDie = true;
    if (effectDie) {
        // Unparented first, since destroying the tower below would take a child effect with it.
        effectDie->transform()->SetParent(nullptr, true);
        effectDie->Play();
        if (auto* sound = effectDie->gameObject()->GetComponent<AudioSource>()) sound->Play();
        Object::Destroy(effectDie->gameObject(), effectDie->duration + effectDie->startLifetime);
    }
    if (LevelGoals* goals = LevelGoals::Instance()) goals->AddTower();
    Object::Destroy(gameObject());
}

}  // namespace mw
