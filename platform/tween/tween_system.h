#pragma once
#include <memory>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/tween/tween_state.h"

namespace mw {

// Advances every running tween in the tween phase: game-time tweens by the scaled
// frame time, real-time tweens and delayed calls by the unscaled one. Added to the
// current engine on first use.
class TweenSystem : public EngineSystem {
public:
    static TweenSystem& Get();

    void Add(std::shared_ptr<TweenState> tween);
    void OnPhase(FramePhase phase, float deltaSeconds) override;
    void OnSceneUnloading(Scene& scene) override;

    int KillAll(Object* owner, bool complete);
    int KillAll();
    bool IsTweening(Object* owner) const;
    // Tweens that are running or kept (not killed), sequences counted once.
    int activeCount() const;

private:
    void Advance(TweenState& tween, float gameSeconds, float realSeconds);
    void RemoveFinished();

    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace mw
