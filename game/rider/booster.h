#pragma once
#include "common/booster_type.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/slider.h"

namespace mw {

class MonowheelBoosters;

// One booster's time bar: full when the booster starts, drained by kDrainPerStep every physics step
// while shown; empty, it ends its booster.
class Booster : public Component {
    MW_TYPE(Booster)
public:
    static constexpr float kDrainPerStep = 0.05f;  // bar units a physics step

    BoosterType boosterType = BoosterType::Rocket;
    Ref<TweenAnimation> anim;
    Ref<Slider> sliderBooster;
    float timeBooster = 0.0f;  // bar units
    bool isRocketBooster = false;
    bool isMineBooster = false;
    bool isBladesBooster = false;

    void SetupBooster();

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("boosterType", &Booster::boosterType)
            .Field("anim", &Booster::anim)
            .Field("sliderBooster", &Booster::sliderBooster)
            .Field("timeBooster", &Booster::timeBooster)
            .Field("isRocketBooster", &Booster::isRocketBooster)
            .Field("isMineBooster", &Booster::isMineBooster)
            .Field("isBladesBooster", &Booster::isBladesBooster);
    }

private:
    void CopyTime();

    bool copied_ = false;
    Ref<MonowheelBoosters> _monowheelBoosters;
};

}  // namespace mw
