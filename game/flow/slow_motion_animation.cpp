#include "game/flow/slow_motion_animation.h"

#include "game/flow/slow_motion_controller.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"

namespace mw {

MW_REGISTER_TYPE(SlowMotionAnimation);

Sequence SlowMotionAnimation::Play() const {
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::To([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v); }, targetValue,
                              duration)
                        .SetEase(ease));
    if (useFixedDeltaTime) {
        // The physics step is animated in time-scale units: step / 0.02.
        constexpr float unit = SlowMotionController::DefaultFixedDeltaTime;
        sequence.Join(Tween::To([] { return Time::fixedDeltaTime() / unit; },
                                [](float v) { Time::SetFixedDeltaTime(v * unit); }, targetValue, duration)
                          .SetEase(ease));
    }
    sequence.SetUpdate(true);  // real time: the animation must not slow itself down
    return sequence;
}

}  // namespace mw
