#pragma once
// Measures of rendered sound for tests: one channel of interleaved stereo, at a sample rate.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace mw::test {

// One channel (0 left, 1 right) of interleaved stereo samples, from frame `from` for `count` frames.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, size_t from = 0,
                                  size_t count = static_cast<size_t>(-1)) {
    std::vector<float> out;
    size_t frames = stereo.size() / 2;
    for (size_t i = from; i < frames && i - from < count; ++i) out.push_back(stereo[2 * i + channel]);
    return out;
}

inline double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Amplitude of the sine at `hertz` in the samples (Goertzel), comparable across frequencies.
inline double ToneAmplitude(const std::vector<float>& samples, double hertz, int sampleRate) {
    double w = 2.0 * M_PI * hertz / sampleRate, coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return samples.empty() ? 0.0 : 2.0 * std::sqrt(std::max(power, 0.0)) / samples.size();
}

// Frequency from the rising zero crossings, Hz.
inline double ZeroCrossingFrequency(const std::vector<float>& samples, int sampleRate) {
    long first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (first < 0) first = static_cast<long>(i);
            else ++crossings;
            last = static_cast<long>(i);
        }
    }
    return crossings > 0 ? crossings * double(sampleRate) / (last - first) : 0.0;
}

// Index of the first frame whose sample exceeds the threshold on either channel, or -1.
inline long FirstSoundFrame(const std::vector<float>& stereo, float threshold = 0.0f) {
    for (size_t i = 0; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > threshold) return static_cast<long>(i / 2);
    return -1;
}

}  // namespace mw::test
