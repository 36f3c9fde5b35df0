/*
 * Moves a playhead through one clip and poses the objects from it. Play only resets the playhead,
 * so the pose changes with the next animation pass, while Rewind poses at once. Play, Rewind and
 * the pass bind the sampler first, so a clip swapped at run time is picked up.
 */
#include "platform/anim/animation.h"

#include <cmath>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(Animation);

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::BindClip() {
    if (sampler_.clip() != clip) sampler_.Bind(clip, gameObject());
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning(Log::Cat("[", gameObject()->name(), "] Animation has no clip to play"));
        return false;
    }
    BindClip();
    playing_ = true;
    seconds_ = 0.0f;
    return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::Rewind() {
    seconds_ = 0.0f;
    if (!clip) return;
    BindClip();
    sampler_.Sample(0.0f);
}

void Animation::AdvanceAnimation(float deltaSeconds) {
    if (!playing_ || !clip) return;
    BindClip();
    seconds_ += deltaSeconds;
    float length = clip->duration();
    // Only the sampled time wraps, not seconds_: 2.5 s into a 1 s loop samples 0.5. A zero length
    // would make fmod return NaN.
    if (clip->loop) {
        sampler_.Sample(length > 0.0f ? std::fmod(seconds_, length) : 0.0f);
        return;
    }
    if (seconds_ >= length) {
        seconds_ = length;
        playing_ = false;
    }
    sampler_.Sample(seconds_);
}

}  // namespace mw
