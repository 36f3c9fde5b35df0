/*
 * Keeps the list of tweens, moves each one forward in the tween phase and drops those that are
 * done. Killing a tween only sets a flag on its shared state; entries leave the list in
 * RemoveFinished, after the tween pass and when a scene unloads. KillAll can therefore be called
 * from a tween's callback without shifting the indices that OnPhase walks.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace mw {

TweenSystem& TweenSystem::Get() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<TweenState> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::OnPhase(FramePhase phase, float deltaSeconds) {
    if (phase != FramePhase::Tweens) return;
    float realSeconds = Engine::Current().clock().unscaledDeltaTime;
    // Tweens started by callbacks of this pass first advance in the next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive and its address fixed even if the vector
        // reallocates during Advance.
        std::shared_ptr<TweenState> tween = tweens_[i];  // callbacks may grow the list
        Advance(*tween, deltaSeconds, realSeconds);
    }
    RemoveFinished();
}

void TweenSystem::Advance(TweenState& tween, float gameSeconds, float realSeconds) {
    if (tween.killed || tween.nested) return;
    // Tested before the pause check, so a paused tween whose owner is gone is dropped too.
    if (tween.ownerGone()) {
        tween.killed = true;
        return;
    }
    if (tween.paused || tween.completed) return;
    tween.GoTo(tween.elapsed + (tween.realTime ? realSeconds : gameSeconds));
    // Without autoKill a completed tween stays listed, gets no more time, and still counts in
    // activeCount but not in IsTweening.
    if (tween.completed && tween.autoKill) tween.killed = true;
}

void TweenSystem::RemoveFinished() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed || t->nested; });
}

namespace {

bool BelongsTo(const Object* owner, const Scene& scene) {
    if (auto* object = dynamic_cast<const GameObject*>(owner)) return object->scene() == &scene;
    if (auto* component = dynamic_cast<const Component*>(owner))
        return component->gameObject() && component->gameObject()->scene() == &scene;
    return false;
}

}  // namespace

void TweenSystem::OnSceneUnloading(Scene& scene) {
    // The scene's objects are about to go: their tweens end without touching them.
    for (auto& tween : tweens_)
        if (tween->ownerGone() || BelongsTo(tween->owner(), scene)) tween->killed = true;
    RemoveFinished();
}

int TweenSystem::KillAll(Object* owner, bool complete) {
    int killed = 0;
    // The size is read again on each turn because Complete may lead to new tweens; one added for
    // the same owner is reached as well.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> tween = tweens_[i];
        // A null owner matches nothing, so the result is 0 rather than a kill of all ownerless
        // tweens.
        if (tween->killed || tween->nested || tween->owner() != owner || !owner) continue;
        if (complete && !tween->ownerGone()) tween->Complete();
        tween->killed = true;
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll() {
    int killed = 0;
    for (auto& tween : tweens_)
        if (!tween->killed && !tween->nested) {
            tween->killed = true;
            ++killed;
        }
    return killed;
}

bool TweenSystem::IsTweening(Object* owner) const {
    return owner && std::any_of(tweens_.begin(), tweens_.end(), [owner](const auto& t) {
               return !t->killed && !t->nested && !t->completed && t->owner() == owner;
           });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

}  // namespace mw
