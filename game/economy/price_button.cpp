/*
 * Sells one item after another from a price list, with indexPrice as both the purchase count and
 * the position of the next price. GetMoney turns that position into a price or none, and
 * affordability, label and purchase all rest on it, so running off the list needs no separate
 * flag. With prices 50 and 100 and a count of 1 the price is 100; one more purchase makes the
 * count 2, and the label reads MAX.
 */
#include "game/economy/price_button.h"

#include "game/economy/money_wallet.h"
#include "game/flow/vibration_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/store/save_group.h"
#include "platform/store/save_system.h"

namespace mw {

std::optional<int> PriceButton::GetMoney() const {
    if (indexPrice < 0 || indexPrice >= static_cast<int>(price.size())) return std::nullopt;
    return price[indexPrice];
}

bool PriceButton::IsAffordable() const {
    std::optional<int> current = GetMoney();
    MoneyWallet* wallet = MoneyWallet::Instance();
    return current && wallet && wallet->Money() >= *current;
}

// The colour is polled each physics step, so money earned or spent elsewhere shows here without a
// notification.
void PriceButton::FixedUpdate() {
    if (image) image->color = IsAffordable() ? openColor : closeColor;
}

void PriceButton::CheckLoaded(const LoadContext& context) const {
    for (size_t i = 0; i < price.size(); ++i)
        if (price[i] < 0) context.Fail(Log::Cat("price ", i, " is ", price[i], "; a price is 0 or more"));
    // No upper bound is checked, because a count at or past the list's end is the valid maximum
    // state.
    if (indexPrice < 0) context.Fail(Log::Cat("indexPrice is ", indexPrice, "; a count is 0 or more"));
}

// A damaged store may hold any count: a negative one is none; one past the list shows the maximum.
void PriceButton::LoadCount(const std::string& key) {
    int stored = SaveSystem::Load<int>(key, indexPrice);
    if (stored < 0) {
        Log::Warning(Log::Cat("[", gameObject()->name(), "] stored \"", key, "\" ", stored, " is negative; counting 0"));
        stored = 0;
    }
    indexPrice = stored;
}

void PriceButton::ShowPrice() {
    std::optional<int> current = GetMoney();
    if (textPrice) textPrice->SetText(current ? std::to_string(*current) : kMaxText);
}

bool PriceButton::Purchase(const std::string& key, const std::function<void()>& deliver) {
    // This check also guarantees that the wallet and the current price exist, which the
    // dereferences below rely on.
    if (!IsAffordable()) return false;
    {
        SaveGroup group;
        // The price must be read before the count moves on, or the next purchase's price would be
        // charged.
        MoneyWallet::Instance()->MoneyMinus(*GetMoney());
        indexPrice += 1;
        SaveSystem::Save(key, indexPrice);
        // Runs after the increment, so deliver sees the count with this purchase included.
        deliver();
        group.Commit();
    }
    ShowPrice();
    return true;
}

void PriceButton::Refuse() {
    Audio::PlayOneShot("refused");
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->RefusedVibration();
}

}  // namespace mw
