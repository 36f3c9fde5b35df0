// Developer-console command and report fields of the wallet.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/economy/money_wallet.h"
#include "platform/core/console.h"
#include "platform/core/run_report.h"

namespace mw {
namespace {

MW_CONSOLE_COMMAND("money", "money N: adds N to the balance as a kill would (a negative N spends it)",
                   [](const std::vector<std::string>& args) {
                       if (args.size() != 1) return CommandResult::Fail("usage: money N");
                       char* end = nullptr;
                       // strtoll sets errno on overflow but does not clear it on success, so an
                       // old error would otherwise reject a good number.
                       errno = 0;
                       long long value = std::strtoll(args[0].c_str(), &end, 10);
                       // An empty argument needs its own test because strtoll then leaves end on
                       // the terminator, as a full parse does; "12x" stops at the x and fails.
                       // Leaving out INT_MIN keeps the negation below within int: -50 goes to
                       // MoneyMinus as 50.
                       if (args[0].empty() || *end != '\0' || errno != 0 || value < -INT_MAX || value > INT_MAX)
                           return CommandResult::Fail("money " + args[0] + ": expected a whole number from " +
                                                      std::to_string(-INT_MAX) + " to " + std::to_string(INT_MAX));
                       MoneyWallet* wallet = MoneyWallet::Instance();
                       if (!wallet) return CommandResult::Fail("money: this scene has no wallet (load scene 1 or 2)");
                       if (value >= 0)
                           wallet->MoneyPlus(static_cast<int>(value));
                       else
                           wallet->MoneyMinus(static_cast<int>(-value));
                       return CommandResult::Ok();
                   });

// Without a wallet the field is a JSON null, which a reader can tell from a balance of 0.
MW_REPORT_FIELD("money", []() -> nlohmann::json {
    MoneyWallet* wallet = MoneyWallet::Instance();
    return wallet ? nlohmann::json(wallet->Money()) : nlohmann::json();
});

MW_REPORT_FIELD("level_money", []() -> nlohmann::json {
    MoneyWallet* wallet = MoneyWallet::Instance();
    return wallet ? nlohmann::json(wallet->LevelMoney()) : nlohmann::json();
});

}  // namespace
}  // namespace mw
