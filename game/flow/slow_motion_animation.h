#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"
#include "platform/tween/easing.h"
#include "platform/tween/sequence.h"

namespace mw {

// A data asset: an animation of the engine's time scale (and optionally its physics step) in real time.
class SlowMotionAnimation : public DataAsset {
    MW_TYPE(SlowMotionAnimation)
public:
    float targetValue = 1.0f;   // the time scale to reach
    float duration = 0.3f;      // seconds of real time
    Ease ease = Easing::defaultEase;
    bool useFixedDeltaTime = true;

    // Builds and starts the animation.
    Sequence Play() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("targetValue", &SlowMotionAnimation::targetValue)
            .Field("duration", &SlowMotionAnimation::duration)
            .Field("ease", &SlowMotionAnimation::ease)
            .Field("useFixedDeltaTime", &SlowMotionAnimation::useFixedDeltaTime);
    }
};

}  // namespace mw
