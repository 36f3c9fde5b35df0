/*
 * Turns the bytes of a WAV file into interleaved floats. Read loads the whole file and passes it
 * to Parse, which walks the chunks, remembers the format and where the data lies, checks both, and
 * only then converts sample by sample. Because the checks come after the walk, the format and data
 * chunks may stand in either order and unknown chunks are skipped.
 */
#include "platform/audio/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mw {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The top byte is widened to unsigned first, as shifting it as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Relies on Parse having let through only the listed bit depths: float is 32 or 64 bits, and the
// default case is 32-bit PCM. memcpy is used because p need not be aligned.
float Sample(const unsigned char* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        // 8-bit PCM is unsigned with silence at 128, so 0 gives -1 and 192 gives 0.5.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        // The three bytes go into the top of the 32-bit value so that their sign bit becomes its
        // sign bit: 00 00 40 gives 0x40000000, which is 0.5.
        case 24: return static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) / 2147483648.0f;
        default: return static_cast<int32_t>(U32(p)) / 2147483648.0f;
    }
}

}  // namespace

WavContents WavReader::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError(path + ": cannot be opened");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, path);
}

WavContents WavReader::Parse(const std::vector<unsigned char>& bytes, const std::string& path) {
    auto fail = [&](const std::string& why) { return WavError(path + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF WAVE file");
    Format format;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        size_t size = U32(chunk + 4);
        // Cannot wrap below zero, since the loop condition leaves at least the 8 bytes of the
        // chunk header.
        size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk's body.
            if (size < 16 || size > available) throw fail("its format chunk is cut short");
            format.tag = U16(chunk + 8);
            format.channels = U16(chunk + 10);
            format.sampleRate = static_cast<int>(U32(chunk + 12));
            format.bits = U16(chunk + 22);
            if (format.tag == kFormatExtensible) {
                if (size < 40) throw fail("its extensible format chunk is cut short");
                format.tag = U16(chunk + 32);  // the first two bytes of the sub-format GUID
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a writer killed before it closed the file
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // at 12 puts the next at 26. A size past the end of the file ends the loop.
        at += 8 + size + (size & 1);
    }
    // Tag 0 is the initial value and so stands for a format chunk that was not found.
    if (format.tag == 0) throw fail("no format chunk");
    if (!data) throw fail("no data chunk");
    bool pcm = format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    bool real = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!pcm && !real)
        throw fail("sample format " + std::to_string(format.tag) + " of " + std::to_string(format.bits) +
                   " bits is not read (PCM of 8 to 32 bits or float of 32 or 64 bits)");
    if (format.channels != 1 && format.channels != 2)
        throw fail(std::to_string(format.channels) + " channels (mono or stereo are read)");
    // A rate above the int range turns negative in the cast and is refused here too.
    if (format.sampleRate <= 0) throw fail("sample rate " + std::to_string(format.sampleRate) + " Hz");
    WavContents contents;
    contents.channels = format.channels;
    contents.sampleRate = format.sampleRate;
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = bytesPerSample * format.channels;
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo are 2 frames of 4
    // bytes, so 4 samples. The checks above keep frameBytes from being 0.
    const size_t count = dataSize / frameBytes * format.channels;
    contents.samples.resize(count);
    for (size_t i = 0; i < count; ++i) contents.samples[i] = Sample(data + i * bytesPerSample, format);
    return contents;
}

}  // namespace mw
