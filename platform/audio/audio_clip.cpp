/*
 * Makes clips from samples in memory and hands loads by name to the AudioSystem. FromSamples is
 * the one-channel case of FromInterleaved, which checks the format before it constructs anything.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <stdexcept>

#include "platform/audio/audio_system.h"

namespace mw {

namespace {

constexpr int kMaxSampleRate = 384000;  // Hz
// Atomic, so clips made on different threads still get distinct ids; the first clip gets 1.
std::atomic<uint64_t> nextClipId{1};

}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name)
    : data_(std::move(samples)), channels_(channels), sampleRate_(sampleRate), name_(std::move(name)),
      id_(nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) { return AudioSystem::Get().LoadClip(name); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> mono, int sampleRate, std::string name) {
    return FromInterleaved(std::move(mono), 1, sampleRate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromInterleaved(std::vector<float> samples, int channels, int sampleRate,
                                                      std::string name) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                    " channels (1 or 2 are played)");
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate)
        throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                    " Hz is outside 1 to 384000");
    // Drops a trailing incomplete frame: 7 stereo samples become 6, which is three whole frames.
    // The channel check has to come first, as zero channels would make this a division by zero.
    samples.resize(samples.size() - samples.size() % channels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(samples), channels, sampleRate, std::move(name)));
}

}  // namespace mw
