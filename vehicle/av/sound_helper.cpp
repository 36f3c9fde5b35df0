/*
 * Gives an object an audio listener only if it has none, so repeated calls do not add more;
 * changing the sound time scale has no effect.
 */
#include "vehicle/av/sound_helper.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"

namespace mw {

void SoundHelper::ChangeSoundTimeScale(float /*timeScale*/) {}

void SoundHelper::TryAddAudioListiner(GameObject& go) {
    if (!go.GetComponent<AudioListener>()) go.AddComponent<AudioListener>();
}

}  // namespace mw
