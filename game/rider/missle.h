#pragma once
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace mw {

// A projectile thrown at the rider (a tower's stone): 2 damage on the rider, gone on the rider or the ground.
class Missle : public Component {
    MW_TYPE(Missle)
public:
    static constexpr int kDamage = 2;

    Ref<ParticleSystem> effectDestroy;  // played where it hits the rider

    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("effectDestroy", &Missle::effectDestroy);
    }

private:
    void HitRider(GameObject& rider);

    bool used_ = false;
};

}  // namespace mw
