/*
 * Builds a timeline of tweens and callbacks and plays it as one tween. The Sequence handle adopts
 * tweens and inserts items sorted by start time, stretching the end as it goes. In playback,
 * Render turns loop time into eased timeline time and PlaceAll moves the items there; the
 * previously rendered time decides whether that is a step forwards or backwards.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/core/log.h"

namespace mw {

void SequenceState::Insert(double at, std::shared_ptr<TweenState> tween) {
    if (tween->infinite()) {
        Log::Warning("A tween with endless loops was added to a sequence; it plays one loop there");
        tween->loops = 1;
    }
    // The length is read once, here: options changed on the tween later do not move the end. An
    // endless tween has to be cut to one loop before this.
    ExtendTo(at + tween->fullDuration());
    lastStart_ = at;
    Item item;
    item.at = at;
    item.tween = std::move(tween);
    auto position = std::upper_bound(items_.begin(), items_.end(), at,
                                     [](double time, const Item& i) { return time < i.at; });
    items_.insert(position, std::move(item));
}

void SequenceState::InsertCallback(double at, std::function<void()> callback) {
    ExtendTo(at);
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    auto position = std::upper_bound(items_.begin(), items_.end(), at,
                                     [](double time, const Item& i) { return time < i.at; });
    items_.insert(position, std::move(item));
}

// Only lengthens the timeline; a time before the current end changes nothing.
void SequenceState::ExtendTo(double seconds) {
    end_ = std::max(end_, seconds);
    duration = static_cast<float>(end_);
}

void SequenceState::Render(double loopSeconds, int loop) {
    if (loop != renderedLoop_) {
        // Finish the loop that was playing (its last callbacks run), then start the next.
        bool wasBackwards = loopType == LoopType::Yoyo && renderedLoop_ % 2 == 1;
        PlaceAll(wasBackwards ? 0.0 : end_);
        if (loopType != LoopType::Yoyo) RewindItems();
        if (wasBackwards) RearmCallbacks();  // they fire again on the way forward
        renderedLoop_ = loop;
    }
    double time = loopSeconds;
    if (duration > 0.0f) {
        float fraction = static_cast<float>(loopSeconds / duration);
        // With a duration of 2, 0.5 s into an odd loop gives 0.25, mirrored to 0.75: time 1.5
        // under a linear ease.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
        time = static_cast<double>(Easing::Evaluate(ease, fraction)) * duration;
    }
    PlaceAll(time);
}

void SequenceState::PlaceAll(double time) {
    bool forward = time >= renderedTime_;
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) Place(items_[i], time, true);
    } else {
        // Last item first, so where items drive the same value the earliest one has the final say.
        // renderedTime_ changes only after the pass because Place still compares with the old
        // time.
        for (size_t i = items_.size(); i-- > 0;) Place(items_[i], time, false);
    }
    renderedTime_ = time;
}

void SequenceState::Place(Item& item, double time, bool forward) {
    if (!item.tween) {
        if (forward && !item.fired && time >= item.at) {
            // Set before the call, so a callback that causes another render does not fire twice.
            item.fired = true;
            item.callback();
        }
        return;
    }
    TweenState& tween = *item.tween;
    if (tween.killed || tween.ownerGone()) return;
    double full = tween.fullDuration();
    if (forward) {
        // A tween jumped over in one step still reaches its end: at 1 with length 0.5, a step from
        // 0.9 to 1.6 goes to 0.5. After completing, it is left alone.
        if (time < item.at || (tween.completed && time >= item.at + full)) return;
        tween.GoTo(std::min(time - item.at, full));
    } else {
        if (renderedTime_ < item.at) return;  // never reached
        tween.GoTo(std::max(time - item.at, 0.0));
    }
}

void SequenceState::RewindItems() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.fired = false;
        if (item.tween && !item.tween->killed && !item.tween->ownerGone()) item.tween->Rewind();
    }
    renderedTime_ = 0.0;
}

void SequenceState::RearmCallbacks() {
    for (Item& item : items_)
        if (!item.tween) item.fired = false;
}

void SequenceState::RenderStart() {
    RewindItems();
    // A stale loop number would make the next Render finish the old loop first.
    renderedLoop_ = 0;
}

Sequence Sequence::Create(Object* owner) {
    Sequence sequence;
    sequence.state_ = std::make_shared<SequenceState>();
    sequence.state_->SetOwner(owner);
    Tween::Start(sequence.state_);
    return sequence;
}

// The sequence now drives the tween, so a pause set on it earlier is cleared.
void Sequence::Adopt(const Tween& tween) {
    TweenState* child = tween.shared().get();
    child->nested = true;
    child->paused = false;
    if (!state_->hasOwner() && child->hasOwner()) state_->SetOwner(child->owner());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!state_ || !tween.shared()) return *this;
    Adopt(tween);
    state_->Insert(state_->end(), tween.shared());
    return *this;
}

// Intervals and callbacks do not move the last start: after a 1 s tween at 0 and an interval, the
// joined tween still starts at 0.
Sequence& Sequence::Join(const Tween& tween) {
    if (!state_ || !tween.shared()) return *this;
    Adopt(tween);
    state_->Insert(state_->lastStart(), tween.shared());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!state_ || !tween.shared()) return *this;
    Adopt(tween);
    state_->Insert(atSeconds, tween.shared());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (state_) state_->ExtendTo(state_->end() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (state_) state_->InsertCallback(state_->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (state_) state_->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace mw
