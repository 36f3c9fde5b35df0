/*
 * Sells one booster's upgrades. Load reads the purchase count in Awake, before Start shows the
 * price and level that depend on it. The three buy methods differ only in the member function they
 * hand to BuyUpgrade, which makes the purchase, applies that function and gives the feedback.
 */
#include "game/grid/upgrade_booster_button.h"

#include "game/flow/tutorial.h"
#include "game/flow/vibration_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/load_context.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(UpgradeBoosterButton);

// The id is part of a save key, which holds no spaces or control characters.
void UpgradeBoosterButton::CheckLoaded(const LoadContext& context) const {
    PriceButton::CheckLoaded(context);
    if (idButton.empty()) context.Fail("idButton is empty; it names the button's stored count");
    for (unsigned char c : idButton)
        if (c <= ' ' || c == 0x7f) context.Fail("idButton \"" + idButton + "\" holds a space or a control character");
    if (!_monowheelBoosters) context.Fail("_monowheelBoosters is missing");
}

void UpgradeBoosterButton::Load() { LoadCount(CountKey()); }

void UpgradeBoosterButton::Start() { ShowPrice(); }

void UpgradeBoosterButton::ShowPrice() {
    PriceButton::ShowPrice();
    // The count starts at 0 but levels start at 1, so two purchases show LVL 3.
    if (textLvl) textLvl->SetText("LVL " + std::to_string(indexPrice + 1));
}

bool UpgradeBoosterButton::BuyUpgradeRocket() { return BuyUpgrade(&MonowheelBoosters::UpgradeRocket); }
bool UpgradeBoosterButton::BuyUpgradeMine() { return BuyUpgrade(&MonowheelBoosters::UpgradeMine); }
bool UpgradeBoosterButton::BuyUpgradeBlades() { return BuyUpgrade(&MonowheelBoosters::UpgradeBlades); }

bool UpgradeBoosterButton::BuyUpgrade(void (MonowheelBoosters::*upgrade)()) {
    MonowheelBoosters* boosters = _monowheelBoosters.get();
    // The upgrade and its save are handed to Purchase as a callback, so that they belong to the
    // purchase itself; with no boosters the button refuses without calling Purchase.
    if (!boosters || !Purchase(CountKey(), [&] {
            (boosters->*upgrade)();
            boosters->SaveData();
        })) {
        Refuse();
        return false;
    }
    Audio::PlayOneShot("upgrade");
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PurchaseVibration();
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActivePart();
    return true;
}

}  // namespace mw
