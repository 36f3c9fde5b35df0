/*
 * Counts the rider's health down from the skin's value and fails the level when it runs out. Start
 * fills the slider and subscribes to the level's completion. Damage then either plays a hurt sound
 * or starts the death, while CloseHealth, reached by that event or by a direct call, sets the flag
 * that turns later damage away.
 */
#include "game/rider/wheel_health.h"

#include "game/flow/level_controller.h"
#include "game/flow/level_sounds.h"
#include "game/rider/monowheel.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(WheelHealth);

void WheelHealth::Start() {
    _monowheel = gameObject()->GetComponent<Monowheel>();
    SO_MonowheelSkin* skin = monowheelSkins ? monowheelSkins->GetSkin() : nullptr;
    if (skin) ammmountHealth = skin->health;
    else Log::Error(Log::Cat("[", gameObject()->name(), "] WheelHealth without a skin: health stays ", ammmountHealth));
    if (_sliderHealth) {
        _sliderHealth->minValue = 0.0f;
        _sliderHealth->maxValue = static_cast<float>(ammmountHealth);
        _sliderHealth->SetValue(static_cast<float>(ammmountHealth));
    }
    if (LevelController* level = LevelController::Instance())
        closeListener_ = level->OnLevelCompleted.Add([this] { CloseHealth(); }, this);
}

// A won level's rider is out of the fight.
void WheelHealth::Damage(int number) {
    if (isClosed_) return;
    ammmountHealth -= number;
    if (_sliderHealth) _sliderHealth->SetValue(static_cast<float>(ammmountHealth));
    if (ammmountHealth > 0) {
        PlayHurt();
        return;
    }
    if (canvasHealth) TransformTween::Scale(canvasHealth->transform(), 0.0f, kShrinkSeconds);
    if (_monowheel) _monowheel->Die();
    if (LevelController* level = LevelController::Instance()) level->LevelFailed();
}

void WheelHealth::PlayHurt() {
    // The stamp moves only when a sound plays, so steady blows still sound once per gap. It starts
    // at -0.15, so a blow at time 0 gives a difference of 0.15, which is not below the gap, and is
    // heard.
    if (Time::time() - lastHurtSound_ < kHurtSoundGap) return;
    lastHurtSound_ = Time::time();
    LevelSounds::Play(LevelSound::Hurt);
}

void WheelHealth::CloseHealth() {
    isClosed_ = true;
    if (canvasHealth) canvasHealth->SetActive(false);
    if (LevelController* level = LevelController::Instance()) level->OnLevelCompleted.Remove(closeListener_);
}

}  // namespace mw
