#pragma once
#include <string>

#include "game/economy/price_button.h"
#include "game/rider/monowheel_boosters.h"

namespace mw {

// A booster's upgrade in the lobby's shop: each purchase lengthens the booster by 2 bar units. The
// count ("indexPrice" followed by idButton) and the raised time are stored with the money, in one
// save group.
class UpgradeBoosterButton : public PriceButton {
    MW_TYPE(UpgradeBoosterButton)
public:
    static constexpr const char* kCountKey = "indexPrice";

    std::string idButton;
    Ref<TextLabel> textLvl;
    Ref<MonowheelBoosters> _monowheelBoosters;

    void Load();
    std::string CountKey() const { return kCountKey + idButton; }
    // Bound to the button, one per booster; false when the purchase is refused.
    bool BuyUpgradeRocket();
    bool BuyUpgradeMine();
    bool BuyUpgradeBlades();

    void Awake() override { Load(); }
    void Start() override;
    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        ReflectPriceButton(r);
        r.Field("idButton", &UpgradeBoosterButton::idButton)
            .Field("textLvl", &UpgradeBoosterButton::textLvl)
            .Field("_monowheelBoosters", &UpgradeBoosterButton::_monowheelBoosters)
            .Method("BuyUpgradeRocket", &UpgradeBoosterButton::PressRocket)
            .Method("BuyUpgradeMine", &UpgradeBoosterButton::PressMine)
            .Method("BuyUpgradeBlades", &UpgradeBoosterButton::PressBlades);
    }

protected:
    void ShowPrice() override;

private:
    void PressRocket() { BuyUpgradeRocket(); }
    void PressMine() { BuyUpgradeMine(); }
    void PressBlades() { BuyUpgradeBlades(); }
    bool BuyUpgrade(void (MonowheelBoosters::*upgrade)());
};

}  // namespace mw
