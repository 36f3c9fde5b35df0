#pragma once
#include "common/booster_type.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class CrushObstacle;

// A box on the road that grants its booster to the rider who rides into it, once, and breaks.
class BoosterBox : public Component {
    MW_TYPE(BoosterBox)
public:
    static constexpr float kRemoveSeconds = 0.1f;  // game time from the pick-up to the box's removal

    BoosterType boosterType = BoosterType::Rocket;
    Ref<CrushObstacle> crushObstacle;

    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("boosterType", &BoosterBox::boosterType).Field("crushObstacle", &BoosterBox::crushObstacle);
    }

private:
    bool used_ = false;
};

}  // namespace mw
