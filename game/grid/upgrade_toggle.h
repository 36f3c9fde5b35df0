#pragma once
#include <vector>

#include "game/grid/upgrade_booster_button.h"

namespace mw {

// The shop's indicator: shown while the balance covers at least one upgrade's current price.
class UpgradeToggle : public Component {
    MW_TYPE(UpgradeToggle)
public:
    Ref<GameObject> toggle;
    std::vector<Ref<UpgradeBoosterButton>> upgradeBoosterButtons;

    void FixedUpdate() override;
    // The buttons' ids are their save keys: each must be its own.
    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("toggle", &UpgradeToggle::toggle).Field("upgradeBoosterButtons", &UpgradeToggle::upgradeBoosterButtons);
    }
};

}  // namespace mw
