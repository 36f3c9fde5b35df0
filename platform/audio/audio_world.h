#pragma once
#include <vector>

#include "platform/core/scene_world.h"

namespace mw {

class AudioListener;
class AudioSource;

// The enabled sources and listeners of one scene. After the after-frame callbacks it hands
// the listener's pose and every source's settings to the mixer.
class AudioWorld : public SceneWorld {
public:
    explicit AudioWorld(Scene& /*scene*/) {}

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The listener that hears: the last one enabled; null without one.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

    void OnPhase(FramePhase phase, float deltaSeconds) override;

private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace mw
