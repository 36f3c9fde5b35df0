#pragma once
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/render/particle_system.h"

namespace mw {

// One of the monowheel's guns: opened and closed by the rider's stages, firing at dilayToShot.
class Gun : public Component {
    MW_TYPE(Gun)
public:
    Prefab prefabMissle;
    Ref<Transform> pointSpawnMissle;  // its local x axis is the firing direction
    Ref<Animator> anim;               // triggers "Open" and "Close"
    Ref<ParticleSystem> effectShot;   // may be absent
    Ref<Animation> punchGun;
    float forceShoot = 10.0f;  // N·s given to each shot
    float timer = 0.0f;        // s accumulated towards the next shot
    float dilayToShot = 1.0f;  // s between shots
    bool isShooting = false;

    // Opens (true) or closes the gun; the accumulated timer is kept.
    void SetShooting(bool canShooting);
    void SetTimeShooting(float times) { dilayToShot = times; }
    // Counts the frame towards the next shot and fires when the interval is full (one shot a frame at most).
    void ShotGun();

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefabMissle", &Gun::prefabMissle)
            .Field("pointSpawnMissle", &Gun::pointSpawnMissle)
            .Field("anim", &Gun::anim)
            .Field("effectShot", &Gun::effectShot)
            .Field("punchGun", &Gun::punchGun)
            .Field("forceShoot", &Gun::forceShoot)
            .Field("dilayToShot", &Gun::dilayToShot);
    }

private:
    void Fire();
};

}  // namespace mw
