#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

// A rocket of the launcher booster: it explodes on the ground, an enemy or an obstacle (which it
// crushes) and flies through everything else.
class Rocket : public Component {
    MW_TYPE(Rocket)
public:
    // A rocket that meets nothing (fired over the barriers) is removed after this long.
    static constexpr float kLifeSeconds = 5.0f;

    Ref<GameObject> explosion;  // inactive until the blast, then left behind
    Ref<ParticleSystem> effectExplosion;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("explosion", &Rocket::explosion).Field("effectExplosion", &Rocket::effectExplosion);
    }

private:
    bool exploded_ = false;
};

}  // namespace mw
