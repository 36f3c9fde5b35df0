#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace mw {

// The lobby's field under the display monowheel; a unit dropped on it equips its skin.
class MonowheelField : public Component {
    MW_TYPE(MonowheelField)
public:
    Ref<Animator> anim;
    Ref<ParticleSystem> effect;

    // Trigger "SkinChange" and the effect.
    void SkinChange();

    template <class R>
    static void Reflect(R& r) {
        r.Field("anim", &MonowheelField::anim).Field("effect", &MonowheelField::effect)
            .Method("SkinChange", &MonowheelField::SkinChange);
    }
};

}  // namespace mw
