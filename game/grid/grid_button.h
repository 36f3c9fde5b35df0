#pragma once
#include "game/economy/price_button.h"
#include "game/grid/grid_monowheels.h"

namespace mw {

// The buy button: a Lvl1 unit on the grid for the current price; the count is stored under
// "indexPrice" together with the money and the grid.
class GridButton : public PriceButton {
    MW_TYPE(GridButton)
public:
    static constexpr const char* kCountKey = "indexPrice";

    Ref<GridMonowheels> gridMonowheels;

    // The unit bought, or null when the purchase is refused (a full grid, no price left, too little money).
    GridMonowheel* Buy();
    void BuyUnit() { Buy(); }

    void Awake() override;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        ReflectPriceButton(r);
        r.Field("gridMonowheels", &GridButton::gridMonowheels).Method("Buy", &GridButton::BuyUnit);
    }
};

}  // namespace mw
