/*
 * Keeps at most one time-scale animation of its own: the entry points first stop the one in
 * progress, then start an asset's tween or write the time scale and physics step at once.
 */
#include "game/flow/slow_motion_controller.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace mw {

MW_REGISTER_TYPE(SlowMotionController);

void SlowMotionController::StopAnimation() {
    if (_animation.IsActive()) _animation.Kill();
    _animation = Sequence();
}

void SlowMotionController::Play(const SlowMotionAnimation* animation) {
    StopAnimation();
    if (!animation) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] SlowMotionController without its slow-motion animation"));
        return;
    }
    _animation = animation->Play();
}

void SlowMotionController::Activate() { Play(enterSlowAnimation); }
void SlowMotionController::Deactivate() { Play(exitSlowAnimation); }

void SlowMotionController::SetInstant(float timeScale) {
    Time::SetTimeScale(timeScale);
    // The step shrinks with the time scale: 0.5 gives 0.01 s, so the number of physics steps per
    // real second stays the same.
    Time::SetFixedDeltaTime(timeScale * DefaultFixedDeltaTime);
}

void SlowMotionController::ActivateInstant() {
    StopAnimation();
    if (enterSlowAnimation) SetInstant(enterSlowAnimation->targetValue);
}

void SlowMotionController::ActivateInstant(float value) {
    StopAnimation();
    SetInstant(value);
}

void SlowMotionController::Reset() {
    StopAnimation();
    SetInstant(1.0f);
}

}  // namespace mw
