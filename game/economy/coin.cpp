/*
 * Spins a coin's model and slides the coin towards the first object tagged Player. Start looks
 * that object up once and arms the delayed call that sets toTarget; until both are there, Update
 * leaves the coin where it is.
 */
#include "game/economy/coin.h"

#include "game/economy/money_wallet.h"
#include "game/flow/level_sounds.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(Coin);

void Coin::Start() {
    std::vector<GameObject*> riders = gameObject()->scene()->FindWithTag("Player");
    if (!riders.empty()) _monowheel = riders.front()->transform();
    if (transformCoin)
        TransformTween::Rotate(transformCoin.get(), Vector3(0.0f, -359.0f, 0.0f), kSpinSeconds)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    Tween::DelayedCall(kWaitSeconds, [this] { toTarget = true; }, this);
}

void Coin::Update() {
    if (!toTarget || !_monowheel) return;
    Vector3 position = transform()->position();
    Vector3 rider = _monowheel->position();
    // The target borrows the coin's own y, so the motion stays level; a 0.02 s frame moves it at
    // most 0.44 m, and MoveTowards stops at the target rather than passing it.
    transform()->SetPosition(Vector3::MoveTowards(position, Vector3(rider.x, position.y, rider.z), kSpeed * Time::deltaTime()));
}

void Coin::ClaimCoin() {
    if (claimed_) return;
    claimed_ = true;
    if (MoneyWallet* wallet = MoneyWallet::Instance()) wallet->MoneyPlus(priceCoin);
    LevelSounds::Play(LevelSound::Coin);
    Object::Destroy(gameObject());
}

}  // namespace mw
