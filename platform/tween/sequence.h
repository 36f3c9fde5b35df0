#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace mw {

// Tweens and callbacks placed on one timeline. A sequence's own ease (default Linear)
// applies to the whole timeline; loops replay it (Yoyo plays it backwards, callbacks
// then stay silent). A tween of the sequence takes its start values when the
// timeline first reaches it.
class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    void Insert(double at, std::shared_ptr<TweenState> tween);
    void InsertCallback(double at, std::function<void()> callback);
    void ExtendTo(double seconds);
    double end() const { return end_; }
    double lastStart() const { return lastStart_; }

protected:
    void Render(double loopSeconds, int loop) override;
    void RenderStart() override;

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenState> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    void PlaceAll(double time);
    void Place(Item& item, double time, bool forward);
    void RewindItems();
    void RearmCallbacks();

    std::vector<Item> items_;  // by start time, then in insertion order
    double end_ = 0.0;
    double lastStart_ = 0.0;
    double renderedTime_ = 0.0;
    int renderedLoop_ = 0;
};

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // A sequence without an owner takes the target of the first tween appended with one.
    static Sequence Create(Object* owner = nullptr);

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator Tween() const { return Tween(state_); }

private:
    friend class TweenControls<Sequence>;
    void Adopt(const Tween& tween);
    std::shared_ptr<SequenceState> state_;
};

}  // namespace mw
