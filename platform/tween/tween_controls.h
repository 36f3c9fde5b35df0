#pragma once
#include <functional>

#include "platform/tween/tween_state.h"

namespace mw {

// The settings and controls shared by the Tween and Sequence handles. Every call is
// safe on an empty handle or on a tween that is no longer running (it does nothing).
// Set a tween's options before it is appended to a sequence.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease) { return Set([&](TweenState& s) { s.ease = ease; }); }
    Self& SetDelay(float seconds) { return Set([&](TweenState& s) { s.delay = seconds; }); }
    // loops -1 plays forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](TweenState& s) {
            s.loops = loops == 0 ? 1 : loops;
            s.loopType = type;
        });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Set([&](TweenState& s) { s.onComplete = std::move(callback); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Set([&](TweenState& s) { s.onUpdate = std::move(callback); });
    }
    // true: advances in real time, unaffected by the time scale. Default: game time.
    Self& SetUpdate(bool realTime) { return Set([&](TweenState& s) { s.realTime = realTime; }); }
    Self& SetRelative(bool relative = true) { return Set([&](TweenState& s) { s.relative = relative; }); }
    // The object whose destruction stops the tween.
    Self& SetTarget(Object* owner) { return Set([&](TweenState& s) { s.SetOwner(owner); }); }
    // false keeps a completed tween, so it can be restarted.
    Self& SetAutoKill(bool autoKill) { return Set([&](TweenState& s) { s.autoKill = autoKill; }); }

    // Stops the tween for good; with complete, it first jumps to its end and completes.
    void Kill(bool complete = false) {
        TweenState* s = state();
        if (!s || s->killed) return;
        if (complete && !s->ownerGone()) s->Complete();
        s->killed = true;
    }
    // Plays again from the start values, the delay included.
    void Restart() {
        TweenState* s = state();
        if (!s || s->killed || s->ownerGone()) return;
        s->Rewind();
        s->paused = false;
    }
    void Complete() {
        TweenState* s = state();
        if (s && !s->killed && !s->ownerGone()) s->Complete();
    }
    void Pause() {
        if (TweenState* s = state()) s->paused = true;
    }
    void Play() {
        if (TweenState* s = state()) s->paused = false;
    }
    // Not killed (a completed tween kept by SetAutoKill(false) is still active).
    bool IsActive() const {
        const TweenState* s = state();
        return s && !s->killed && !s->ownerGone();
    }
    bool IsPlaying() const { return IsActive() && !state()->paused && !state()->completed; }
    bool IsComplete() const { return state() && state()->completed; }
    // Seconds of one loop, or of all loops with the delay excluded.
    float Duration(bool includeLoops = true) const {
        const TweenState* s = state();
        if (!s) return 0.0f;
        return includeLoops ? static_cast<float>(s->playDuration()) : s->duration;
    }
    float Elapsed() const { return state() ? static_cast<float>(state()->elapsed) : 0.0f; }

protected:
    TweenState* state() const { return static_cast<const Self*>(this)->state_.get(); }

private:
    template <class F>
    Self& Set(F&& change) {
        if (TweenState* s = state()) change(*s);
        return static_cast<Self&>(*this);
    }
};

}  // namespace mw
