#pragma once
#include <memory>
#include <string>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace mw {

// Where the mix goes: the machine's sound device (mixed in real time by the library), or a
// loopback device whose mix the engine renders frame by frame (headless runs, --audio-out,
// or a window without a sound device).
enum class AudioOutput { Device, Loopback };

// An OpenAL device with its one context, made current while it lives.
class AudioDevice {
public:
    static constexpr int kChannels = 2;  // the loopback renders stereo

    // The default sound device; null with the reason in whyNot when there is none.
    static std::unique_ptr<AudioDevice> OpenSpeakers(std::string& whyNot);
    // A device rendered on demand at sampleRate; null with the reason when the library has none.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& whyNot);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput output() const { return output_; }
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Makes this device's context the one library calls go to (several engines may live at once).
    void MakeCurrent();
    // Loopback only: mixes the next frames into interleaved stereo floats; false when nothing was written.
    bool Render(float* samples, int frames);

private:
    AudioDevice(ALCdevice_struct* device, AudioOutput output, int sampleRate);
    bool CreateContext(const int* attributes, std::string& whyNot);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_ = nullptr;
    AudioOutput output_;
    std::string name_;
    int sampleRate_;
};

}  // namespace mw
