/*
 * Holds a scene's animated components, each added by its Awake, and advances them once per tween
 * phase.
 */
#include "platform/anim/animation_world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace mw {

void AnimatedComponent::Awake() { gameObject()->scene()->GetWorld<AnimationWorld>().Add(this); }

void AnimationWorld::OnPhase(FramePhase phase, float deltaSeconds) {
    if (phase != FramePhase::Tweens) return;
    size_t count = components_.size();  // components woken by this pass join the next one
    // Goes by index because a component added during the pass may reallocate the vector; dead
    // entries are erased only after the loop, so indices hold.
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* component = components_[i].get();
        if (component && component->MayBeCalled(CallKind::Message))
            component->AdvanceAnimation(deltaSeconds);
    }
    std::erase_if(components_, [](const Ref<AnimatedComponent>& c) { return !c; });
}

}  // namespace mw
