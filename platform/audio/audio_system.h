#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/rng.h"
#include "platform/core/scene_world.h"

namespace mw {

class AudioClip;
class WavWriter;

struct AudioConfig {
    bool speakers = false;     // play on the machine's sound device (a window); else render on the engine clock
    std::string outFile;       // a WAV of everything the game plays; rendered on the engine clock then
    int sampleRate = 44100;    // Hz of a rendered mix
    bool mixLoops = true;      // false for a mix nobody hears: looping voices are kept, not mixed
    std::optional<uint32_t> seed;  // of the random pitches; default: the engine's seed
};

// The engine's sound: one OpenAL device, its voices, the clips by name, the two channel
// volumes. A rendered mix advances by the unscaled frame time at the end of every frame.
// Without any output (no device and no loopback) every sound is dropped and nothing fails.
class AudioSystem : public EngineSystem {
public:
    // Throws std::runtime_error when outFile cannot be written or the mix cannot be rendered.
    explicit AudioSystem(AudioConfig config = {});
    ~AudioSystem() override;

    // The current engine's, made with the defaults (a rendered, unheard mix) on first use.
    static AudioSystem& Get();
    static AudioSystem* Find();

    // Null when the game runs without any sound output.
    AudioMixer* mixer() { return mixer_.get(); }
    const AudioDevice* device() const { return device_.get(); }
    // "device", "loopback" or "none".
    std::string outputKind() const;
    const std::string& outFile() const { return config_.outFile; }

    // assets/sounds/NAME.wav, read once; null with one warning per name when it cannot be had.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    bool HasClipFile(const std::string& name) const;

    // Starts a voice and counts the clip as played.
    VoiceId Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, uint64_t owner,
                 float volumeScale = 1.0f, float pitchFactor = 1.0f);
    // A uniform pitch factor in [low, high] from the sound's own random numbers.
    float RandomPitch(float low, float high);

    void SetVolume(AudioChannel channel, float volume);
    float volume(AudioChannel channel) const { return volumes_[static_cast<int>(channel)]; }

    // Clip name -> voices started with it, since the system was made.
    const std::map<std::string, int>& playedCounts() const { return played_; }
    std::vector<std::string> PlayingClips() const;

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    // Renders seconds of the mix (a loopback output only), into the out file when there is one.
    void Render(double seconds);
    // The last rendered block, interleaved stereo (tests listen to it).
    const std::vector<float>& lastBlock() const { return block_; }

private:
    void OpenOutput();

    AudioConfig config_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<WavWriter> writer_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, int> played_;
    float volumes_[2] = {1.0f, 1.0f};
    Rng rng_;
    double renderedSeconds_ = 0.0;
    int64_t renderedFrames_ = 0;
    std::vector<float> block_;
};

}  // namespace mw
