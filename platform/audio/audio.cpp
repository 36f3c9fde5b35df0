/*
 * Passes static calls on to the one AudioSystem, building the voice settings of a one-shot on the
 * way.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace mw {

void Audio::PlayOneShot(const std::string& clip, std::optional<Vector3> position, float volume) {
    AudioSystem& system = AudioSystem::Get();
    VoiceSettings settings;
    settings.volume = volume;
    // Only a given position sets the blend, place and distance range; otherwise the defaults of
    // VoiceSettings stand.
    if (position) {
        settings.spatialBlend = 1.0f;
        settings.position = *position;
        settings.minDistance = kOneShotMinDistance;
        settings.maxDistance = kOneShotMaxDistance;
    }
    system.Play(system.LoadClip(clip), settings, 0);
}

void Audio::SetVolume(AudioChannel channel, float volume) { AudioSystem::Get().SetVolume(channel, volume); }

float Audio::GetVolume(AudioChannel channel) { return AudioSystem::Get().volume(channel); }

}  // namespace mw
