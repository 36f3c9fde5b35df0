/*
 * Lets an object tagged Player set off a gate once: a matching skin index pays the multiplied
 * level money and completes the level, and either way the next gate, if set, is switched on and
 * this one destroyed.
 */
#include "game/economy/bonus_trigger.h"

#include <cstdint>

#include "common/tagged_component.h"
#include "game/economy/money_wallet.h"
#include "game/economy/monowheel_skins.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_sounds.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(BonusTrigger);

void BonusTrigger::OnTriggerEnter(Collider& other) {
    if (used_ || !other.CompareTag("Player")) return;
    used_ = true;
    MonowheelSkins* skins = TaggedComponentInParent<MonowheelSkins>(*other.gameObject());
    if (skins && skins->indexSkin == index) Multiply();
    if (next) next->SetActive(true);
    Object::Destroy(gameObject());
}

// Pays before the verdict it gives, since a decided level earns nothing more.
void BonusTrigger::Multiply() {
    // The product is formed in 64 bits, so 2,000,000,000 times 3 reaches Saturate as 6,000,000,000
    // instead of overflowing an int.
    if (MoneyWallet* wallet = MoneyWallet::Instance())
        wallet->MoneyPlus(MoneyWallet::Saturate(int64_t{wallet->LevelMoney()} * multiplyNumber));
    LevelSounds::Play(LevelSound::Multiplier);
    if (LevelController* level = LevelController::Instance()) level->LevelCompleted();
}

}  // namespace mw
