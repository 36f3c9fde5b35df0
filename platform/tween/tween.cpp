/*
 * Wraps every request for a tween in a shared state, registers it with the tween system and
 * returns a handle to that same state. The To overloads share one template and DelayedCall fills
 * in a bare state, but both finish in Start. Killing and querying by owner go straight to the
 * system, so callers need no handle.
 */
#include "platform/tween/tween.h"

#include "platform/tween/tween_system.h"
#include "platform/tween/value_tween.h"

namespace mw {

namespace {

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    // Options chained on the returned handle still reach this state, because the handle shares it.
    auto state = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue);
    state->duration = duration;
    return Tween::Start(std::move(state));
}

// Waits its duration and calls back; it has no values of its own.
class DelayedCallState final : public TweenState {};

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenState> state) {
    // Must come before the move below, which empties the local pointer.
    TweenSystem::Get().Add(state);
    return Tween(std::move(state));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                float duration) {
    return MakeValueTween<Quaternion>(std::move(getter), std::move(setter), endValue, duration);
}

// The state has no values to apply, so GoTo only counts time until seconds have passed and then
// runs callback. With a null owner no destruction cancels it, so whatever callback captures has to
// live that long.
Tween Tween::DelayedCall(float seconds, std::function<void()> callback, Object* owner) {
    auto state = std::make_shared<DelayedCallState>();
    state->duration = seconds;
    state->ease = Ease::Linear;
    state->realTime = true;
    state->onComplete = std::move(callback);
    state->SetOwner(owner);
    return Start(std::move(state));
}

int Tween::KillAll(Object* owner, bool complete) { return TweenSystem::Get().KillAll(owner, complete); }

int Tween::KillAll() { return TweenSystem::Get().KillAll(); }

bool Tween::IsTweening(Object* owner) { return TweenSystem::Get().IsTweening(owner); }

}  // namespace mw
