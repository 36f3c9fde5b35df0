/*
 * Each physics step copies the wallet's level money, in full digits, into the labels present, or 0
 * without a wallet.
 */
#include "game/economy/reward.h"

#include <string>

#include "game/economy/money_wallet.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(Reward);

void Reward::FixedUpdate() {
    MoneyWallet* wallet = MoneyWallet::Instance();
    std::string text = std::to_string(wallet ? wallet->LevelMoney() : 0);
    for (const Ref<TextLabel>& label : textRewards)
        if (label) label->SetText(text);
}

}  // namespace mw
