#pragma once
#include <vector>

#include "platform/core/object.h"

namespace mw {

class AnimationClip;
class Component;
class GameObject;

// Applies a clip to the objects under one animated object. The objects named by the
// curves' paths (and the components of bound properties) are looked up once; a path
// or property that is not there is reported once and then skipped.
class ClipSampler {
public:
    void Bind(const AnimationClip* clip, GameObject* root);
    const AnimationClip* clip() const { return clip_; }
    void Sample(float time);

private:
    struct Target {
        Ref<GameObject> object;
        Ref<Component> component;  // for bound properties
        bool reported = false;
    };
    bool ResolveComponent(Target& target, size_t curve);

    const AnimationClip* clip_ = nullptr;
    Ref<GameObject> root_;
    std::vector<Target> targets_;
};

}  // namespace mw
