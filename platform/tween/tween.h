#pragma once
#include <functional>
#include <memory>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween_controls.h"

namespace mw {

// A handle to a running tween (copyable; empty by default). Tweens start on creation
// and advance in the tween phase of the frame, after coroutines:
//   Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 0.5f)
//       .SetTarget(this).SetEase(Ease::InQuad).OnComplete([this] { Stop(); });
// A tween whose target is destroyed stops without touching it. A tween without a
// target runs until it ends, across scene changes.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // Animates a value from what the getter reads (when the tween starts) to endValue.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                    float duration);

    // Calls callback after seconds of real time (unaffected by the time scale);
    // nothing happens if owner is destroyed first.
    static Tween DelayedCall(float seconds, std::function<void()> callback, Object* owner = nullptr);

    // Kills every tween whose target is owner; returns how many.
    static int KillAll(Object* owner, bool complete = false);
    // Kills every running tween.
    static int KillAll();
    static bool IsTweening(Object* owner);

    // Starts a tween built elsewhere (transform tweens, sequences).
    static Tween Start(std::shared_ptr<TweenState> state);

    const std::shared_ptr<TweenState>& shared() const { return state_; }

private:
    friend class TweenControls<Tween>;
    std::shared_ptr<TweenState> state_;
};

}  // namespace mw
