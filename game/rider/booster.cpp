#include "game/rider/booster.h"

#include "game/rider/monowheel_boosters.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(Booster);

void Booster::Start() { CopyTime(); }

// A bar hidden at level start has not started when its first box is picked up: it copies its time then.
void Booster::CopyTime() {
    copied_ = true;
    _monowheelBoosters = gameObject()->scene()->FindObjectOfType<MonowheelBoosters>();
    if (!_monowheelBoosters) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] Booster without MonowheelBoosters in the scene"));
        return;
    }
    if (isRocketBooster) timeBooster = _monowheelBoosters->GetRocketTime();
    if (isMineBooster) timeBooster = _monowheelBoosters->GetMineTime();
    if (isBladesBooster) timeBooster = _monowheelBoosters->GetBladesTime();
}

void Booster::SetupBooster() {
    if (!copied_) CopyTime();
    if (anim) anim->DORestart();
    if (!sliderBooster) return;
    sliderBooster->maxValue = timeBooster;
    sliderBooster->SetValue(timeBooster);
}

// Float steps of 0.05 leave a crumb above 0 after 20 x T of them: within half a step counts as empty.
void Booster::FixedUpdate() {
    if (!sliderBooster) return;
    sliderBooster->SetValue(sliderBooster->value() - kDrainPerStep);
    if (sliderBooster->value() < kDrainPerStep / 2.0f && _monowheelBoosters) _monowheelBoosters->DeactiveBooster(boosterType);
}

}  // namespace mw
