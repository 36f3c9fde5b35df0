#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace mw {

// A shop button with a list of prices, one per purchase, and the count of purchases made
// (stored under its own key). Past the last price it shows "MAX" and refuses.
class PriceButton : public Component {
public:
    static constexpr const char* kMaxText = "MAX";

    Color openColor = Color::green();   // the balance covers the price
    Color closeColor = Color(0.5f, 0.5f, 0.5f, 1.0f);  // it does not, or no price is left
    Ref<Image> image;
    Ref<TextLabel> textPrice;
    std::vector<int> price;  // successive purchases
    int indexPrice = 0;      // purchases made; the current price's position

    // The current price; none once every listed price is bought.
    std::optional<int> GetMoney() const;
    bool IsAtMaximum() const { return !GetMoney().has_value(); }
    // The wallet's balance covers the current price.
    bool IsAffordable() const;

    void FixedUpdate() override;
    void CheckLoaded(const LoadContext& context) const override;

protected:
    // The stored count under key, the scene's value by default; a negative one counts as none.
    void LoadCount(const std::string& key);
    virtual void ShowPrice();
    // Pays the current price and counts the purchase, stored under key together with whatever
    // deliver stores, all in one save group. False (nothing paid) past the list or without the money.
    bool Purchase(const std::string& key, const std::function<void()>& deliver);
    // The refusal's sound and pulse.
    static void Refuse();

    template <class R>
    static void ReflectPriceButton(R& r) {
        r.Field("openColor", &PriceButton::openColor)
            .Field("closeColor", &PriceButton::closeColor)
            .Field("image", &PriceButton::image)
            .Field("textPrice", &PriceButton::textPrice)
            .Field("price", &PriceButton::price)
            .Field("indexPrice", &PriceButton::indexPrice);
    }
};

}  // namespace mw
