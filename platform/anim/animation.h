#pragma once
#include "platform/anim/animation_world.h"
#include "platform/core/type_registry.h"
#include "platform/anim/clip_sampler.h"

namespace mw {

// Plays one clip on its object when told (a death animation, a gun's recoil). A clip
// that does not loop stops on its last key.
class Animation : public AnimatedComponent {
    MW_TYPE(Animation)
public:
    AnimationClip* clip = nullptr;
    bool playAutomatically = true;

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &Animation::clip)
            .Field("playAutomatically", &Animation::playAutomatically)
            .Method("Play", &Animation::PlayClip)
            .Method("Stop", &Animation::Stop)
            .Method("Rewind", &Animation::Rewind);
    }

    void Start() override;

    // Plays the clip from its start; false without a clip.
    bool Play();
    void Stop();
    // Back to the clip's start, posing the objects there; a playing clip goes on from it.
    void Rewind();
    bool isPlaying() const { return playing_; }
    float time() const { return seconds_; }

    void AdvanceAnimation(float deltaSeconds) override;

private:
    void PlayClip() { Play(); }
    void BindClip();

    ClipSampler sampler_;
    bool playing_ = false;
    float seconds_ = 0.0f;
};

}  // namespace mw
