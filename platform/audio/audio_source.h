#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector2.h"

namespace mw {

class AudioClip;
class AudioSystem;

// Plays clips at its object's place. Changes to the fields are heard from the end of the frame
// on, by the voice that plays and by its one-shots. Disabling the source stops it.
class AudioSource : public Component {
    MW_TYPE(AudioSource)
public:
    std::string clip;               // asset name (assets/sounds/NAME.wav); or SetClip
    float volume = 1.0f;            // 0..1
    float pitch = 1.0f;             // playback rate; at or near 0 the voice is silent (and holds its place)
    bool loop = false;
    bool playOnAwake = false;       // plays each time the source is enabled
    float spatialBlend = 0.0f;      // 0 = 2D, 1 = fully 3D
    float minDistance = 1.0f;       // m, full volume up to here
    float maxDistance = 500.0f;     // m, the volume falls no further beyond
    Vector2 randomPitch = {1, 1};   // each Play and PlayOneShot scales the pitch by a factor in [x, y]
    AudioChannel channel = AudioChannel::Effects;

    AudioSource();
    ~AudioSource() override;

    void SetClip(std::shared_ptr<AudioClip> clip);
    // The clip Play plays: the one set, or the one named by `clip`; null when there is none.
    std::shared_ptr<AudioClip> audioClip();

    // Plays the clip from its start, in place of what the source played.
    void Play();
    // Stops the clip and the source's one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // The clip plays: started, not paused, stopped or played out (a held pitch-0 voice plays).
    bool isPlaying() const;
    // Plays a clip once over whatever the source plays, at the source's volume times volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    VoiceSettings CurrentSettings() const;
    // Called by the scene's audio world once a frame.
    void SendSettings(AudioMixer& mixer);

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("spatialBlend", &AudioSource::spatialBlend)
            .Field("minDistance", &AudioSource::minDistance)
            .Field("maxDistance", &AudioSource::maxDistance)
            .Field("randomPitch", &AudioSource::randomPitch)
            .Field("channel", &AudioSource::channel)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause);
    }

private:
    AudioMixer* Mixer() const;
    void Release();

    uint64_t owner_;
    std::shared_ptr<AudioClip> loaded_;
    std::string loadedName_;
    VoiceId voice_ = 0;
    AudioSystem* system_ = nullptr;  // the system its voices play on, once it has played
};

}  // namespace mw
