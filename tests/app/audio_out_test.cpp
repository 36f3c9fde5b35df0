#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/wav_reader.h"
#include "tests/app/run_helper.h"
#include "tests/support/sound_analysis.h"

namespace mw {
namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;

TEST(AudioOut, ARunThatPlaysA440HertzToneHasItInTheFileAndNothingBefore) {
    std::string dir = test::MakeTempDir("audio-out");
    std::ofstream(dir + "/tone.txt") << "1.0 sound tone 440 0.5\n";
    test::RunResult run = test::RunGame("--headless --scene 3 --seconds 2 --save-dir " + dir + "/save --script " + dir +
                                        "/tone.txt --audio-out " + dir + "/out.wav --report -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("sound"), std::string::npos) << run.err;
    nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["sound"]["output"], "loopback");
    EXPECT_EQ(report["sound"]["played"]["tone_440"], 1);

    WavContents wav = WavReader::Read(dir + "/out.wav");
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.sampleRate, kRate);
    EXPECT_EQ(wav.samples.size(), 2u * 2 * kRate);  // two seconds of the clock
    long start = test::FirstSoundFrame(wav.samples);
    EXPECT_NEAR(start, kRate, kFrameSamples);  // the frame in which the script played it
    std::vector<float> tone = test::Channel(wav.samples, 0, start + kRate / 20, kRate * 2 / 5);
    const double at440 = test::ToneAmplitude(tone, 440, kRate);
    EXPECT_GT(at440, 0.3);
    for (double other : {220.0, 330.0, 550.0, 880.0}) EXPECT_LT(test::ToneAmplitude(tone, other, kRate), at440 / 100) << other;
    EXPECT_NEAR(test::ZeroCrossingFrequency(tone, kRate), 440.0, 1.0);
    EXPECT_EQ(test::Peak(test::Channel(wav.samples, 0, start + kRate * 11 / 20)), 0.0f);  // and it ended
    std::filesystem::remove_all(dir);
}

TEST(AudioOut, AFileThatCannotBeWrittenEndsTheRunNamingIt) {
    test::RunResult run = test::RunGame("--headless --seconds 1 --audio-out /nonexistent-folder/out.wav");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--audio-out: /nonexistent-folder/out.wav: cannot be written"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace mw
