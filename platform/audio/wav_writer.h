#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace mw {

// Writes 16-bit PCM WAV as it comes. The header's sizes are brought up to date at least once
// a second of sound and on Close, so a run that is killed leaves a readable file.
class WavWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    WavWriter(const std::string& path, int channels, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved samples, clamped to -1..1 (a NaN is written as 0).
    void Write(const float* samples, int64_t frames);
    void Close();
    int64_t framesWritten() const { return frames_; }
    const std::string& path() const { return path_; }

private:
    void WriteHeader();

    std::string path_;
    std::FILE* file_ = nullptr;
    int channels_;
    int sampleRate_;
    int64_t frames_ = 0;
    int64_t framesAtHeader_ = 0;
};

}  // namespace mw
