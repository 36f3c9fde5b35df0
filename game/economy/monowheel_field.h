#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace mw {

// The lobby's field under the display monowheel; a unit dropped on it equips its skin.
class MonowheelField : public Component {
    MW_TYPE(MonowheelField)
public:
    Ref<Animator> anim;
    Ref<ParticleSystem> effect;
    Ref<GameObject> dropMark;  // may be absent: shown while a unit that would be worn is held over the field

    // Trigger "SkinChange" and the effect.
    void SkinChange();
    void ShowDropMark(bool isShown);

    template <class R>
    static void Reflect(R& r) {
        r.Field("anim", &MonowheelField::anim)
            .Field("effect", &MonowheelField::effect)
            .Field("dropMark", &MonowheelField::dropMark)
            .Method("SkinChange", &MonowheelField::SkinChange);
    }
};

}  // namespace mw
