#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// A coin that spins, waits a moment (in real time) and then flies to the rider at its own height;
// the rider's trigger claims it once.
class Coin : public Component {
    MW_TYPE(Coin)
public:
    static constexpr float kWaitSeconds = 0.3f;   // real time before it flies
    static constexpr float kSpeed = 22.0f;        // m/s towards the rider
    static constexpr float kSpinSeconds = 3.0f;   // one turn about the vertical

    Ref<Transform> transformCoin;
    int priceCoin = 1;
    bool toTarget = false;

    // Pays priceCoin into the wallet and removes the coin; a second claim does nothing.
    void ClaimCoin();

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("transformCoin", &Coin::transformCoin).Field("priceCoin", &Coin::priceCoin);
    }

private:
    Ref<Transform> _monowheel;  // the rider's "Player"-tagged trigger
    bool claimed_ = false;
};

}  // namespace mw
