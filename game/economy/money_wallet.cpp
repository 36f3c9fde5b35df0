#include "game/economy/money_wallet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/flow/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(MoneyWallet);

namespace {

constexpr std::array<const char*, 10> kSuffixes = {"", "K", "M", "B", "T", "Qd", "Qn", "Sx", "Sp", "Oc"};

// value with at most two decimals, rounded half away from zero on the float's seven significant
// digits (as a float prints), trailing zeros and a trailing point dropped.
std::string TwoDecimals(float value) {
    if (!std::isfinite(value)) return "0";
    if (value < 0.0f) return TwoDecimals(-value).insert(0, 1, '-');
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(value));  // d.dddddde±XX
    int exponent = std::atoi(digits + 9);
    std::string mantissa = std::string(1, digits[0]) + std::string(digits + 2, 6);  // seven digits
    int keep = exponent + 1 + 2;  // digits before the point plus two decimals
    if (keep <= 0) return keep == 0 && mantissa[0] >= '5' ? "0.01" : "0";
    if (keep < static_cast<int>(mantissa.size())) {
        bool roundUp = mantissa[keep] >= '5';
        mantissa.resize(keep);
        for (int i = keep - 1; roundUp && i >= 0; --i) {
            roundUp = mantissa[i] == '9';
            mantissa[i] = roundUp ? '0' : static_cast<char>(mantissa[i] + 1);
        }
        if (roundUp) {
            mantissa.insert(mantissa.begin(), '1');
            ++exponent;
            ++keep;
        }
    }
    mantissa.resize(std::max<size_t>(mantissa.size(), keep), '0');
    int whole = exponent + 1;
    std::string text = whole > 0 ? mantissa.substr(0, whole) : "0";
    std::string decimals = whole >= 0 ? mantissa.substr(whole) : std::string(-whole, '0') + mantissa;
    decimals.resize(std::min<size_t>(decimals.size(), 2));
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return decimals.empty() ? text : text + "." + decimals;
}

}  // namespace

void MoneyWallet::Awake() { instance_ = this; }

void MoneyWallet::Start() {
    EnsureLoaded();
    MoneyText(textAmmountMoney.get(), ammountMoney);
    if (!punchMoney) Log::Error(Log::Cat("[", gameObject()->name(), "] MoneyWallet without punchMoney"));
}

// Money that arrives before the first frame is added to the stored balance, not to the scene's value.
void MoneyWallet::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    LoadSave();
}

// A decided level earns nothing more: the reward on its result card is what reached the balance.
void MoneyWallet::MoneyPlus(int number) {
    if (LevelController::IsDecided()) return;
    EnsureLoaded();
    ammountMoney = Saturate(int64_t{ammountMoney} + number);
    ammountLevelMoney = Saturate(int64_t{ammountLevelMoney} + number);
    Changed();
}

void MoneyWallet::MoneyMinus(int number) {
    EnsureLoaded();
    ammountMoney = Saturate(int64_t{ammountMoney} - number);
    Changed();
}

void MoneyWallet::Changed() {
    if (punchMoney) punchMoney->DORestart();
    MoneyText(textAmmountMoney.get(), ammountMoney);
    Save();
}

// A damaged store may hold a negative balance: it counts as none.
void MoneyWallet::LoadSave() {
    int stored = SaveSystem::Load<int>("ammountMoney", ammountMoney);
    if (stored < 0) {
        Log::Warning(Log::Cat("MoneyWallet: stored \"ammountMoney\" ", stored, " is negative; the balance is 0"));
        stored = 0;
    }
    ammountMoney = stored;
}

void MoneyWallet::Save() const { SaveSystem::Save("ammountMoney", ammountMoney); }

int MoneyWallet::Saturate(int64_t money) { return static_cast<int>(std::clamp<int64_t>(money, 0, kMaxMoney)); }

std::string MoneyWallet::MoneyText(int money) {
    if (money <= 999) return std::to_string(money);
    return GetSuffixValue(static_cast<float>(money));
}

void MoneyWallet::MoneyText(TextLabel* label, int money) {
    if (label) label->SetText(MoneyText(money));
}

std::string MoneyWallet::GetSuffixValue(float value) {
    size_t divisions = 0;
    while (std::isfinite(value) && value >= 1000.0f) {
        value /= 1000.0f;
        ++divisions;
    }
    return TwoDecimals(value) + (divisions < kSuffixes.size() ? kSuffixes[divisions] : "");
}

}  // namespace mw
