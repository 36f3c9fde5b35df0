/*
 * Gathers frame time while isShooting is set and, at each full interval, launches a copy of the
 * missile prefab along the spawn point's x axis.
 */
#include "game/rider/gun.h"

#include "game/flow/level_sounds.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace mw {
MW_REGISTER_TYPE(Gun);

void Gun::SetShooting(bool canShooting) {
    isShooting = canShooting;
    if (anim) anim->SetTrigger(canShooting ? "Open" : "Close");
}

void Gun::Update() {
    if (isShooting) ShotGun();
}

void Gun::ShotGun() {
    timer += Time::deltaTime();
    if (timer < dilayToShot) return;
    Fire();
    // The surplus is dropped: with an interval of 1 s, a shot fired at 1.02 s starts the next
    // count from 0, not from 0.02.
    timer = 0.0f;
}

void Gun::Fire() {
    Transform* point = pointSpawnMissle ? pointSpawnMissle.get() : transform();
    GameObject* shot = Instantiate(prefabMissle, point->position(), point->rotation());
    if (shot) {
        if (auto* body = shot->GetComponent<Rigidbody>()) body->AddForce(point->right() * forceShoot, ForceMode::Impulse);
    }
    if (effectShot) effectShot->Play();
    LevelSounds::Play(LevelSound::Shot);
    if (punchGun) punchGun->Play();
}

}  // namespace mw
