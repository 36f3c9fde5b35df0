/*
 * Supplies the value arithmetic for a tween: Startup fixes the two ends of the range, and Apply
 * turns an eased fraction and a loop number into a value for the setter. Startup has to run before
 * Apply, as start_ and end_ hold defaults until then.
 */
#pragma once
#include <functional>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween_state.h"

namespace mw {

// Animates a value read through a getter and written through a setter. Linear
// values (float, vectors, colours) interpolate unclamped, so Back and Elastic overshoot;
// rotations interpolate spherically.
template <class T>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), target_(endValue) {}

protected:
    void Startup() override {
        start_ = getter_();
        // A relative tween from 2 with target 3 ends at 5; an absolute one ends at 3.
        end_ = relative ? Offset(start_, target_) : target_;
    }
    void Apply(float eased, int loop) override { setter_(Interpolate(eased, loop)); }

private:
    static T Offset(T start, T by) {
        if constexpr (std::is_same_v<T, Quaternion>) return by * start;
        else return start + by;
    }
    T Interpolate(float eased, int loop) const {
        if constexpr (std::is_same_v<T, Quaternion>) {
            Quaternion base = start_;
            // The rotation that leads from start_ to end_; each finished loop applies it once
            // more.
            Quaternion step = end_ * Quaternion::Inverse(start_);
            for (int i = 0; i < loop; ++i) base = step * base;
            return Quaternion::SlerpUnclamped(base, step * base, eased);
        } else {
            // Each loop continues where the last ended: from 2 to 5 with loop 1 and eased 0.5
            // gives 2 + 3 * 1.5 = 6.5.
            return start_ + (end_ - start_) * (static_cast<float>(loop) + eased);
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T target_;
    T start_{};
    T end_{};
};

}  // namespace mw
