#pragma once
#include <functional>
#include <limits>

#include "platform/core/object.h"
#include "platform/tween/easing.h"

namespace mw {

// How a tween with several loops plays them: each from the start, back and forth,
// or each continuing from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// The running state of one tween or sequence. Game code holds it through a Tween or
// Sequence handle; the tween system owns the running ones.
class TweenState {
public:
    virtual ~TweenState() = default;

    // Settings.
    float duration = 0.0f;  // seconds of one loop
    float delay = 0.0f;     // seconds before the first loop
    Ease ease = Easing::defaultEase;
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;  // the end value is an offset from the start value
    bool realTime = false;  // advances in unscaled time
    bool autoKill = true;   // removed once complete
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Run state.
    double elapsed = 0.0;   // seconds since the (re)start, the delay included
    bool started = false;   // start values have been taken
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;    // played by a sequence, not by the tween system

    void SetOwner(Object* owner);
    bool hasOwner() const { return hasOwner_; }
    Object* owner() const { return owner_.get(); }
    // The owner was destroyed (or is being destroyed): the tween stops without touching it.
    bool ownerGone() const { return hasOwner_ && (!owner_ || !owner_->MayBeCalled(CallKind::Owned)); }

    bool infinite() const { return loops < 0; }
    // Seconds of all loops, the delay excluded (infinite for endless loops).
    double playDuration() const;
    double fullDuration() const { return delay + playDuration(); }

    // Moves to the given seconds since the start (delay included), applies the values
    // and runs the update and completion callbacks.
    void GoTo(double seconds);
    // Back to the start values, as if never played.
    void Rewind();
    // Straight to the end values; the completion callback runs.
    void Complete();

protected:
    // Takes the start values (at the end of the delay, on the first update).
    virtual void Startup() {}
    // Applies the state at loopSeconds into loop number loop.
    virtual void Render(double loopSeconds, int loop);
    // Applies the eased fraction; loop counts finished loops for incremental loops (0 otherwise).
    virtual void Apply(float /*easedFraction*/, int /*loop*/) {}
    // Puts the start values back (a sequence rewinds its tweens).
    virtual void RenderStart() { Render(0.0, 0); }

private:
    Ref<Object> owner_;
    bool hasOwner_ = false;
};

}  // namespace mw
