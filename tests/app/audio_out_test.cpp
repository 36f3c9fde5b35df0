#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/wav_reader.h"
#include "tests/app/run_helper.h"
#include "tests/support/sound_analysis.h"

namespace mw {
namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;

// A headless run of the scene for `seconds` with the script's lines, its sound written to dir/out.wav.
test::RunResult RunWithAudioOut(const std::string& dir, int scene, int seconds, const std::string& script) {
    std::ofstream(dir + "/script.txt") << script;
    std::ostringstream arguments;
    arguments << "--headless --scene " << scene << " --seconds " << seconds << " --save-dir " << dir << "/save --script "
              << dir << "/script.txt --audio-out " << dir << "/out.wav --report -";
    return test::RunGame(arguments.str());
}

TEST(AudioOut, ARunThatPlaysA440HertzToneHasItInTheFileAndNothingBefore) {
    std::string dir = test::MakeTempDir("audio-out");
    test::RunResult run = RunWithAudioOut(dir, 3, 2, "1.0 sound tone 440 0.5\n");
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

// The best normalised correlation of the clip with the heard samples, over starts from `from` to `to`.
struct Match {
    double correlation = 0.0;
    long start = -1;
};

Match FindClip(const std::vector<float>& heard, const std::vector<float>& clip, long from, long to) {
    Match best;
    double clipEnergy = 0.0;
    for (float c : clip) clipEnergy += double(c) * c;
    for (long start = std::max(from, 0L); start <= to && start + long(clip.size()) <= long(heard.size()); ++start) {
        double dot = 0.0, energy = 0.0;
        for (size_t i = 0; i < clip.size(); ++i) {
            dot += double(heard[start + i]) * clip[i];
            energy += double(heard[start + i]) * heard[start + i];
        }
        double correlation = energy > 0.0 ? dot / std::sqrt(energy * clipEnergy) : 0.0;
        if (correlation > best.correlation) best = {correlation, start};
    }
    return best;
}

// The first `seconds` of an asset clip at the mix's rate (linear interpolation).
std::vector<float> AssetClip(const std::string& name, double seconds) {
    WavContents wav = WavReader::Read(std::string(MW_TEST_ASSET_DIR) + "/sounds/" + name + ".wav");
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double at = double(i) * wav.sampleRate / kRate;
        size_t k = static_cast<size_t>(at);
        double f = at - k;
        out[i] = static_cast<float>(wav.samples[k] * (1 - f) + wav.samples[k + 1] * f);
    }
    return out;
}

// The first level's coins fly to the waiting rider and ring from 0.8 to 1.2 s and from 1.9 s on: the
// sting is sought between them.
TEST(AudioOut, ALevelWonAtOneAndAHalfSecondsHasItsMusicThenTheWinStingInTheFile) {
    std::string dir = test::MakeTempDir("audio-out-level");
    test::RunResult run = RunWithAudioOut(dir, 2, 4, "1.5 win\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json played = nlohmann::json::parse(run.out)["sound"]["played"];
    EXPECT_EQ(played["music_level"], 1);
    EXPECT_EQ(played["win"], 1);

    std::vector<float> left = test::Channel(WavReader::Read(dir + "/out.wav").samples, 0);
    Match music = FindClip(left, AssetClip("music_level", 0.25), 0, kFrameSamples);
    EXPECT_GT(music.correlation, 0.9);
    EXPECT_LE(music.start, kFrameSamples);  // from the first frame on
    Match sting = FindClip(left, AssetClip("win", 0.25), 3 * kRate / 2 - 2 * kFrameSamples, 3 * kRate / 2 + 2 * kFrameSamples);
    EXPECT_GT(sting.correlation, 0.9);
    EXPECT_NEAR(sting.start, 3 * kRate / 2, kFrameSamples);
    std::filesystem::remove_all(dir);
}

// What sounds at the end of a headless run of `frames` frames in which a 0.3 s tone starts at 1 s.
nlohmann::json PlayingAfterATone(const std::string& dir, int frames, bool written) {
    std::ofstream(dir + "/script.txt") << "1.0 sound tone 440 0.3\n";
    std::ostringstream arguments;
    arguments << "--headless --scene 3 --frames " << frames << " --save-dir " << dir << "/save --script " << dir
              << "/script.txt --report -";
    if (written) arguments << " --audio-out " << dir << "/out.wav";
    test::RunResult run = test::RunGame(arguments.str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out)["sound"]["playing"];
}

// A mix nobody hears is mixed at a lower rate than a written one: its sounds end in the same frames.
TEST(Sound, AnUnwrittenMixEndsASoundInTheFrameAWrittenOneDoes) {
    std::string dir = test::MakeTempDir("unheard-mix");
    const nlohmann::json tone = nlohmann::json::array({"tone_440"});
    bool heardIt = false, heardItEnd = false;
    for (int frames = 76; frames <= 81; ++frames) {
        nlohmann::json unwritten = PlayingAfterATone(dir, frames, false);
        EXPECT_EQ(unwritten, PlayingAfterATone(dir, frames, true)) << frames << " frames";
        heardIt = heardIt || unwritten == tone;
        heardItEnd = heardItEnd || (heardIt && unwritten.empty());
    }
    EXPECT_TRUE(heardIt && heardItEnd) << "the frames looked at hold the tone's end";
    std::filesystem::remove_all(dir);
}

TEST(Sound, AWindowWithoutASoundDeviceRunsSilentSayingSoInOneLine) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = test::MakeTempDir("no-sound-device");
    // No sound driver OpenAL knows of: no device opens. The X and GL drivers keep a few allocations
    // to the end; they are not the game's leaks.
    std::string command = "xvfb-run -a -s '-screen 0 1280x1100x24' env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=no-such-driver "
                          "ASAN_OPTIONS=detect_leaks=0 '" MW_TEST_BIN_DIR "/monowheel' --scene 3 --frames 3 --save-dir '" +
                          dir + "/save' --report '" + dir + "/report.json' >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream err(dir + "/err.txt");
    int soundLines = 0;
    for (std::string line; std::getline(err, line);)
        if (line.find("sound") != std::string::npos || line.find("ALSA") != std::string::npos ||
            line.find("AL lib") != std::string::npos) {
            EXPECT_EQ(line, "sound: no sound device could be opened; the game runs silent");
            ++soundLines;
        }
    EXPECT_EQ(soundLines, 1);
    nlohmann::json report = nlohmann::json::parse(std::ifstream(dir + "/report.json"));
    EXPECT_EQ(report["sound"]["output"], "loopback");
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["warnings"], 0);
}

TEST(AudioOut, AFileThatCannotBeWrittenEndsTheRunNamingIt) {
    test::RunResult run = test::RunGame("--headless --seconds 1 --audio-out /nonexistent-folder/out.wav");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--audio-out: /nonexistent-folder/out.wav: cannot be written"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace mw
