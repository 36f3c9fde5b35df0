#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// One blade of the blades booster: an enemy it touches takes forceDamaage, without a knock-down.
class Blade : public Component {
    MW_TYPE(Blade)
public:
    int forceDamaage = 1;

    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("forceDamaage", &Blade::forceDamaage);
    }
};

}  // namespace mw
