#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/particle_system.h"

namespace mw {

// A mine of the mine layer: it pops up where it is laid, starts blinking after kArmSeconds and
// explodes after kFuseSeconds, whatever is near. It reacts to no contact.
class Mine : public Component {
    MW_TYPE(Mine)
public:
    static constexpr float kGrowSeconds = 0.1f;  // game time
    static constexpr float kArmSeconds = 0.8f;
    static constexpr float kFuseSeconds = 2.5f;

    Ref<GameObject> explosion;
    Ref<ParticleSystem> effectExplosion;
    Ref<Animator> anim;  // disabled until armed

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("explosion", &Mine::explosion).Field("effectExplosion", &Mine::effectExplosion).Field("anim", &Mine::anim);
    }

private:
    Coroutine Fuse();
};

}  // namespace mw
