#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace mw {

// The samples of a WAV file: PCM of 8, 16, 24 or 32 bits or IEEE float of 32 or 64 bits,
// mono or stereo, plain or in the extensible header.
struct WavContents {
    int channels = 0;
    int sampleRate = 0;         // Hz
    std::vector<float> samples;  // interleaved, -1..1
};

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WavReader {
public:
    // Throws WavError naming the file and what is wrong with it.
    static WavContents Read(const std::string& path);
    static WavContents Parse(const std::vector<unsigned char>& bytes, const std::string& path);
};

}  // namespace mw
