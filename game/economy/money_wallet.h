#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/text_label.h"

namespace mw {

// The scene's money: the balance (stored under "ammountMoney" after every change) and, in a level,
// the money earned since the scene was loaded. Sums never overflow: both numbers stay within
// 0 to 2,147,483,647.
class MoneyWallet : public Component {
    MW_TYPE(MoneyWallet)
public:
    static constexpr int kMaxMoney = INT32_MAX;

    static MoneyWallet* Instance() { return instance_; }

    Ref<TextLabel> textAmmountMoney;  // may be absent
    Ref<TweenAnimation> punchMoney;
    int ammountMoney = 0;             // the scene's value is a fresh installation's balance
    int ammountLevelMoney = 0;

    int Money() const { return ammountMoney; }
    int LevelMoney() const { return ammountLevelMoney; }
    // Adds to the balance and the level money alike; nothing once the level has its verdict.
    void MoneyPlus(int number);
    // Takes from the balance only; callers check it covers the price, and it never goes below 0.
    void MoneyMinus(int number);
    void LoadSave();
    void Save() const;

    // The balance label's text: plain digits up to 999, then the short form of GetSuffixValue.
    static std::string MoneyText(int money);
    static void MoneyText(TextLabel* label, int money);
    // "1.5K", "2M", "2.15B": divided by 1000 until below 1000, at most two decimals, then the suffix.
    static std::string GetSuffixValue(float value);
    // A 64-bit sum brought back into 0 to kMaxMoney.
    static int Saturate(int64_t money);

    void Awake() override;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("textAmmountMoney", &MoneyWallet::textAmmountMoney)
            .Field("punchMoney", &MoneyWallet::punchMoney)
            .Field("ammountMoney", &MoneyWallet::ammountMoney)
            .Method("MoneyPlus", &MoneyWallet::MoneyPlus)
            .Method("MoneyMinus", &MoneyWallet::MoneyMinus);
    }

private:
    void EnsureLoaded();
    void Changed();

    bool loaded_ = false;
    static inline Ref<MoneyWallet> instance_;
};

}  // namespace mw
