#pragma once
#include "game/flow/slow_motion_animation.h"
#include "platform/core/serializer.h"

namespace mw {

// Slows the game down and back through its two animations; the level pauses with it.
class SlowMotionController : public Component {
    MW_TYPE(SlowMotionController)
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;  // seconds: the physics step at normal speed

    SlowMotionAnimation* enterSlowAnimation = nullptr;
    SlowMotionAnimation* exitSlowAnimation = nullptr;

    void Activate();
    void Deactivate();
    void ActivateInstant();
    void ActivateInstant(float value);
    void Reset();
    bool isAnimating() const { return _animation.IsPlaying(); }

    // Time scale and physics step are engine-wide: leaving the level must not leave the game slowed.
    void OnDestroy() override { Reset(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("enterSlowAnimation", &SlowMotionController::enterSlowAnimation)
            .Field("exitSlowAnimation", &SlowMotionController::exitSlowAnimation)
            .Method("Activate", &SlowMotionController::Activate)
            .Method("Deactivate", &SlowMotionController::Deactivate)
            .Method("Reset", &SlowMotionController::Reset);
    }

private:
    void Play(const SlowMotionAnimation* animation);
    void StopAnimation();
    static void SetInstant(float timeScale);

    Sequence _animation;
};

}  // namespace mw
