/*
 * Tests the WAV reader and writer against each other and against files built byte by byte in
 * memory. Wav and its Put helpers assemble a file around given sample bytes, and Raw turns typed
 * values into such bytes. The reader's tests hand these to Parse and compare the samples or the
 * error text; the writer's test goes through a real file in a temporary folder and reads it back
 * with the reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/wav_reader.h"
#include "platform/audio/wav_writer.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::path(test::MakeTempDir("wav-" + name)) / name;
}

// Appends the lowest size bytes of value, low byte first as WAV stores numbers: 22 in 2 bytes
// becomes 0x16, 0x00.
void Put(std::vector<unsigned char>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void Put(std::vector<unsigned char>& bytes, const char* text) { bytes.insert(bytes.end(), text, text + 4); }

// A WAV file of the given format tag (1 PCM, 3 float, 0xFFFE extensible of subFormat) with raw sample bytes.
std::vector<unsigned char> Wav(uint16_t tag, int channels, int bits, const std::vector<unsigned char>& data,
                               uint16_t subFormat = 0) {
    std::vector<unsigned char> fmt;
    Put(fmt, tag, 2);
    Put(fmt, channels, 2);
    Put(fmt, 8000, 4);
    // Bytes a second, then bytes a frame: 2 channels of 16 bits give 32000 and 4.
    Put(fmt, 8000 * channels * bits / 8, 4);
    Put(fmt, channels * bits / 8, 2);
    Put(fmt, bits, 2);
    if (tag == 0xFFFE) {
        // 22 bytes of extension follow: 2 for the valid bits, 4 for the channel mask, 2 for the
        // sub-format and 14 that fill up its identifier.
        Put(fmt, 22, 2);
        Put(fmt, bits, 2);
        Put(fmt, 0, 4);
        Put(fmt, subFormat, 2);
        fmt.insert(fmt.end(), 14, 0);
    }
    std::vector<unsigned char> bytes;
    Put(bytes, "RIFF");
    Put(bytes, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    Put(bytes, "WAVE");
    Put(bytes, "LIST");  // a chunk the reader skips
    // An odd size of 3 takes a padding byte after it, so the reader has to step over 4 bytes to
    // meet "fmt ".
    Put(bytes, 3, 4);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    Put(bytes, "fmt ");
    Put(bytes, static_cast<uint32_t>(fmt.size()), 4);
    bytes.insert(bytes.end(), fmt.begin(), fmt.end());
    Put(bytes, "data");
    Put(bytes, static_cast<uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

template <class T>
std::vector<unsigned char> Raw(std::initializer_list<T> values) {
    std::vector<unsigned char> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

TEST(WavReader, ReadsEverySampleFormatAsTheSameHalfScaleValues) {
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
    };
    // Half scale in each format: 8-bit is unsigned around 128, so 192 is (192 - 128) / 128 = 0.5;
    // 16384 / 32768, 0x400000 / 0x800000 and 2^30 / 2^31 give the same.
    const Case cases[] = {
        {"pcm8", Wav(1, 2, 8, {192, 64})},
        {"pcm16", Wav(1, 2, 16, Raw<int16_t>({16384, -16384}))},
        {"pcm24", Wav(1, 2, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0})},
        {"pcm32", Wav(1, 2, 32, Raw<int32_t>({1 << 30, -(1 << 30)}))},
        {"float32", Wav(3, 2, 32, Raw<float>({0.5f, -0.5f}))},
        {"float64", Wav(3, 2, 64, Raw<double>({0.5, -0.5}))},
        {"extensible", Wav(0xFFFE, 2, 16, Raw<int16_t>({16384, -16384}), 1)},
    };
    for (const Case& c : cases) {
        WavContents wav = WavReader::Parse(c.file, c.name);
        EXPECT_EQ(wav.channels, 2) << c.name;
        EXPECT_EQ(wav.sampleRate, 8000) << c.name;
        ASSERT_EQ(wav.samples.size(), 2u) << c.name;
        EXPECT_FLOAT_EQ(wav.samples[0], 0.5f) << c.name;
        EXPECT_FLOAT_EQ(wav.samples[1], -0.5f) << c.name;
    }
}

TEST(WavReader, ABrokenFileIsNamedWithWhatIsWrong) {
    std::vector<unsigned char> noData = Wav(1, 1, 16, {});
    // With no samples the last 8 bytes are the data chunk's own tag and size; cutting them leaves
    // a file without that chunk.
    noData.resize(noData.size() - 8);
    std::vector<unsigned char> shortFormat = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 8, 0, 0, 0};
    struct Case {
        std::vector<unsigned char> file;
        const char* message;
    };
    const Case cases[] = {
        {{'O', 'g', 'g', 'S'}, "not a RIFF WAVE file"},
        {noData, "no data chunk"},
        {shortFormat, "format chunk is cut short"},
        {Wav(1, 3, 16, Raw<int16_t>({1, 2, 3})), "3 channels"},
        {Wav(1, 1, 12, {0, 0}), "of 12 bits is not read"},
        {Wav(2, 1, 4, {0, 0}), "sample format 2"},
    };
    for (const Case& c : cases) {
        try {
            WavReader::Parse(c.file, "sounds/bad.wav");
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const WavError& e) {
            EXPECT_NE(std::string(e.what()).find("sounds/bad.wav: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(WavReader::Read(TempFile("missing.wav").string()), WavError);
}

TEST(WavWriter, WritesWhatTheReaderReadsAndAKilledWriterLeavesAReadableFile) {
    const std::string path = TempFile("written.wav").string();
    std::vector<float> samples = {0.0f, 0.25f, -0.5f, 1.5f, NAN, -1.0f};
    {
        WavWriter writer(path, 2, 44100);
        // The count is in frames: 3 frames of 2 channels take all six values, of which 1.5 comes
        // back clamped to 1 and NAN as 0.
        writer.Write(samples.data(), 3);
    }
    WavContents wav = WavReader::Read(path);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 44100);
    const float expected[] = {0.0f, 0.25f, -0.5f, 1.0f, 0.0f, -1.0f};
    ASSERT_EQ(wav.samples.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(wav.samples[i], expected[i], 1.0f / 32767) << i;

    // This writer stays open while the file is read, as if it had been killed; it starts the file
    // anew, so 1500 samples are found and not 1506.
    WavWriter open(path, 1, 1000);
    std::vector<float> second(1500, 0.5f);
    open.Write(second.data(), 1500);
    EXPECT_EQ(WavReader::Read(path).samples.size(), 1500u);  // the header was brought up to date
}

}  // namespace
}  // namespace mw
