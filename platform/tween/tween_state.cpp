/*
 * Maps a time since the start to a loop and a position within it, then has the virtual hooks apply
 * the values. Start values are taken once, when the delay is first passed, and Rewind reuses them.
 */
#include "platform/tween/tween_state.h"

#include <cmath>

namespace mw {

void TweenState::SetOwner(Object* owner) {
    owner_ = owner;
    // Tells a tween that never had an owner from one whose owner reference has gone null.
    hasOwner_ = owner != nullptr;
}

double TweenState::playDuration() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

void TweenState::GoTo(double seconds) {
    elapsed = seconds;
    if (elapsed < delay) {
        if (started) RenderStart();  // a sequence playing backwards into the delay
        completed = false;
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    double position = elapsed - delay;
    bool finishing = !infinite() && position >= playDuration();
    int loop = 0;
    double loopSeconds = duration;
    if (duration <= 0.0f) {
        finishing = true;
        loop = infinite() ? 0 : loops - 1;
    } else {
        if (finishing) position = playDuration();
        loop = static_cast<int>(std::floor(position / duration));
        // The exact end counts as the end of the last loop. With duration 0.5 and 3 loops,
        // position 1.5 gives loop 3, lowered to 2, and loopSeconds 0.5, a full fraction.
        if (!infinite() && loop >= loops) loop = loops - 1;
        loopSeconds = position - static_cast<double>(loop) * duration;
    }
    Render(loopSeconds, loop);
    if (onUpdate) onUpdate();
    if (finishing && !completed) {
        // Set before the callback, so a Restart made inside it can clear the flag and have that
        // last.
        completed = true;
        if (onComplete) onComplete();
    } else if (!finishing) {
        completed = false;
    }
}

void TweenState::Render(double loopSeconds, int loop) {
    float fraction = duration > 0.0f ? static_cast<float>(loopSeconds / duration) : 1.0f;
    // Odd loops run backwards: 0.2 becomes 0.8, so an even loop count ends at the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    Apply(Easing::Evaluate(ease, fraction), loopType == LoopType::Incremental ? loop : 0);
}

void TweenState::Rewind() {
    elapsed = 0.0;
    completed = false;
    if (started) RenderStart();
}

void TweenState::Complete() {
    if (completed) return;
    if (!infinite()) {
        GoTo(fullDuration());
        return;
    }
    if (!started) {
        started = true;
        Startup();
    }
    Render(duration, 0);
    completed = true;
    if (onComplete) onComplete();
}

}  // namespace mw
