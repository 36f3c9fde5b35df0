/*
 * Opens OpenAL either on the machine's default sound device or on a loopback device that mixes
 * when Render asks for frames. Both ways open the device, hand it to an AudioDevice and then
 * create the context, so a failure in the last step is cleaned up by the destructor. The current
 * context is state shared by the whole process: code that makes AL calls has to call MakeCurrent
 * first when several devices are alive.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace mw {

namespace {

// Requested through ALC_MONO_SOURCES; well above the mixer's limit of 256 voices.
constexpr int kMonoSources = 1024;  // voices the context can play at once

// The library and the system's sound stack print their failed probes to standard error;
// a machine without sound gets one line of ours instead.
class QuietStandardError {
public:
    // Keeps a copy of the descriptor to restore later. The redirection holds for the whole
    // process, so other threads' error output is lost too while this object lives.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY);
        // Redirects only with a saved copy in hand; otherwise standard error could not be brought
        // back.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// These calls act on the current context, so this runs after alcMakeContextCurrent.
void ConfigureContext() {
    alDistanceModel(AL_NONE);  // the mixer computes distance gains itself (spatial blend)
    alDopplerFactor(0.0f);
    alListenerf(AL_GAIN, 1.0f);
}

}  // namespace

// Takes over the open device; context_ stays null until CreateContext.
AudioDevice::AudioDevice(ALCdevice* device, AudioOutput output, int sampleRate)
    : device_(device), output_(output), sampleRate_(sampleRate) {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    name_ = name ? name : "";
}

AudioDevice::~AudioDevice() {
    if (context_) {
        // A context has to be released before it is destroyed, but another engine's current
        // context is left alone. The device closes last, because it can't be closed while it still
        // has a context.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    alcCloseDevice(device_);
}

bool AudioDevice::CreateContext(const int* attributes, std::string& whyNot) {
    context_ = alcCreateContext(device_, attributes);
    // If only making it current fails, context_ is set and the destructor destroys it.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        whyNot = "the sound library could not make a context (error " + std::to_string(alcGetError(device_)) + ")";
        return false;
    }
    ConfigureContext();
    return true;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers(std::string& whyNot) {
    // The final 0 keeps a value already set in the environment.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = nullptr;
    {
        // The scope ends right after the open, so later messages reach standard error again.
        QuietStandardError quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        whyNot = "no sound device could be opened";
        return nullptr;
    }
    ALCint frequency = 0;
    // The device chooses its own mixing rate; it is read back here, not requested.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    std::unique_ptr<AudioDevice> opened(new AudioDevice(device, AudioOutput::Device, frequency));
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, 0};
    if (!opened->CreateContext(attributes, whyNot)) return nullptr;
    return opened;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& whyNot) {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        whyNot = "the sound library has no loopback rendering";
        return nullptr;
    }
    // Extension functions are looked up at run time, and a null result is handled like a failed
    // open.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        whyNot = "the sound library could not open a loopback device";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> opened(new AudioDevice(device, AudioOutput::Loopback, sampleRate));
    // Float output: no dither, so silence renders as exact zeros.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE, ALC_MONO_SOURCES, kMonoSources, 0};
    if (!opened->CreateContext(attributes, whyNot)) return nullptr;
    return opened;
}

void AudioDevice::MakeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// The buffer needs room for frames * kChannels floats: 735 frames, a sixtieth of a second at 44100
// Hz, take 1470.
bool AudioDevice::Render(float* samples, int frames) {
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (output_ != AudioOutput::Loopback || !render || frames <= 0) return false;
    MakeCurrent();
    render(device_, samples, frames);
    return true;
}

}  // namespace mw
