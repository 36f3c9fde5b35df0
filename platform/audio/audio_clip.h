#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A sound: interleaved samples in -1..1 at one sample rate, mono or stereo. Loaded by
// asset name from the assets' sounds/NAME.wav, or made in code from samples.
class AudioClip {
public:
    // The clip of assets/sounds/NAME.wav, read once per engine; null (with one warning per
    // name) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Throws std::invalid_argument for a sample rate outside 1..384000 Hz.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> mono, int sampleRate, std::string name);
    // Interleaved frames of 1 or 2 channels; throws std::invalid_argument otherwise.
    static std::shared_ptr<AudioClip> FromInterleaved(std::vector<float> samples, int channels, int sampleRate,
                                                      std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }  // Hz
    int64_t samples() const { return static_cast<int64_t>(data_.size()) / channels_; }  // frames
    float length() const { return static_cast<float>(samples()) / static_cast<float>(sampleRate_); }  // s
    const std::vector<float>& data() const { return data_; }
    // Unique for the process's life; the mixer keys its buffers by it.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name);

    std::vector<float> data_;
    int channels_;
    int sampleRate_;
    std::string name_;
    uint64_t id_;
};

}  // namespace mw
