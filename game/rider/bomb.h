#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class CrushObstacle;

// A bomb on the road: the rider's touch breaks it and costs the rider kDamage, at every touch.
class Bomb : public Component {
    MW_TYPE(Bomb)
public:
    static constexpr int kDamage = 5;

    Ref<CrushObstacle> crushObstacle;

    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("crushObstacle", &Bomb::crushObstacle);
    }
};

}  // namespace mw
