#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mw {

class AudioClip;
class AudioDevice;

// What a voice plays like; its owner (a source) sends it again whenever it may have changed.
struct VoiceSettings {
    float volume = 1.0f;         // 0..1, before the channel volume
    float pitch = 1.0f;          // playback rate; at or below AudioMixer::kSilentPitch the voice holds, silent
    bool loop = false;
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = fully 3D
    float minDistance = 1.0f;    // m, full volume up to here
    float maxDistance = 500.0f;  // m, the volume falls no further beyond
    Vector3 position;            // world, m
    AudioChannel channel = AudioChannel::Effects;
};

struct ListenerPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// Gain and listener-space direction (x right, y up, z forward) of a voice.
struct VoicePlacement {
    float gain = 1.0f;
    Vector3 direction = Vector3::forward();
};

using VoiceId = uint64_t;  // 0: no voice

// The voices of one device: clip buffers, library sources, their gains, pitches and places.
class AudioMixer {
public:
    static constexpr float kSilentPitch = 0.01f;  // rates up to this are silence, not a crawl
    static constexpr int kMaxVoices = 256;        // beyond, the oldest one-shot gives way

    // mixLoops false: looping voices keep their state (playing, paused, held) but are not mixed,
    // for a mix nobody hears, where only when one-shots end matters.
    explicit AudioMixer(AudioDevice& device, bool mixLoops = true);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Inverse-distance gain between the two distances: 1 up to minDistance, minDistance / d beyond.
    static float SpatialGain(float distance, float minDistance, float maxDistance);
    static VoicePlacement Place(const VoiceSettings& settings, float volumeScale, const ListenerPose& listener);

    // Plays the clip from its start; 0 when no voice could be had. A one-shot scales its owner's
    // volume and pitch by its own factors.
    VoiceId Start(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, uint64_t owner,
                  float volumeScale = 1.0f, float pitchFactor = 1.0f);
    void Stop(VoiceId voice);
    void StopOwnedBy(uint64_t owner);
    void SetPausedOwnedBy(uint64_t owner, bool paused);
    // The settings every voice of the owner plays with from the next Apply on; kept until ForgetOwner.
    void SetOwnerSettings(uint64_t owner, const VoiceSettings& settings) { ownerSettings_[owner] = settings; }
    void ForgetOwner(uint64_t owner);
    // Started and neither stopped nor finished; a paused or held voice is active.
    bool IsActive(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;

    void SetListener(const ListenerPose& pose) { listener_ = pose; }
    void SetChannelVolume(AudioChannel channel, float volume);
    float channelVolume(AudioChannel channel) const { return channelVolumes_[static_cast<int>(channel)]; }
    // Once a frame: every voice's gain, pitch and place to the library; finished voices are freed.
    void Apply();

    // Clip names of the voices that play now (not paused or held; a muted channel's too).
    std::vector<std::string> PlayingClips() const;
    int activeVoices() const;

private:
    struct Voice {
        uint32_t generation = 0;
        bool used = false;
        unsigned source = 0;
        std::shared_ptr<AudioClip> clip;
        uint64_t owner = 0;
        VoiceSettings settings;
        float volumeScale = 1.0f;
        float pitchFactor = 1.0f;
        bool paused = false;
        bool held = false;
        uint64_t order = 0;
        float sentGain = -1.0f, sentPitch = -1.0f;
        Vector3 sentDirection;
        int sentLoop = -1;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    bool Mixed(const Voice& voice) const;
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);
    int FreeSlot();
    void Push(Voice& voice);
    void Free(Voice& voice);
    void DropUnusedBuffers();

    AudioDevice& device_;
    bool mixLoops_;
    std::vector<Voice> voices_;
    std::vector<unsigned> spareSources_;
    struct Buffer {
        unsigned name = 0;
        std::weak_ptr<AudioClip> clip;
    };
    std::unordered_map<uint64_t, Buffer> buffers_;
    std::unordered_map<uint64_t, VoiceSettings> ownerSettings_;
    ListenerPose listener_;
    std::array<float, 2> channelVolumes_{1.0f, 1.0f};
    uint64_t nextOrder_ = 1;
    bool warnedFull_ = false;
};

}  // namespace mw
