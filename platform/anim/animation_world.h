#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_world.h"

namespace mw {

// A component that the scene's animation pass advances: animators and clip players.
class AnimatedComponent : public Component {
public:
    void Awake() override;  // joins the scene's animation pass
    // Advances by deltaSeconds of game time and applies the animated values.
    virtual void AdvanceAnimation(float deltaSeconds) = 0;
};

// The scene's animation pass. It runs in the tween phase (after the per-frame callbacks
// and coroutines, before the engine-wide tweens and the after-frame callbacks), so values
// set by game code in Update are seen in the same frame and camera rigs see the posed objects.
class AnimationWorld : public SceneWorld {
public:
    explicit AnimationWorld(Scene&) {}
    void Add(AnimatedComponent* component) { components_.emplace_back(component); }
    void OnPhase(FramePhase phase, float deltaSeconds) override;

private:
    std::vector<Ref<AnimatedComponent>> components_;
};

}  // namespace mw
