// A headless run draws only the frames whose image is asked for, and those images are the ones a
// run drawing every frame shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

constexpr int kFrames = 40;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMiddleFrame = 25;  // a script's screenshot before it reads the frame before

using test::ReadFile;

// The rider holds, rides and steers while the frames go by, so bodies, wheels and widgets move.
std::string RideScript() {
    return "0.1 touch down 270 300\n0.2 touch move 270 420\n0.45 touch move 330 600\n";
}

// The level for kFrames frames with the script and options given; the report lands in dir/NAME.json.
nlohmann::json RunLevel(const std::string& dir, const std::string& name, const std::string& script,
                        const std::string& options) {
    std::ofstream(dir + "/" + name + ".txt") << script;
    test::RunResult run = test::RunGame("--headless --scene 2 --frames " + std::to_string(kFrames) + " --save-dir '" +
                                        dir + "/" + name + "-save' --script '" + dir + "/" + name + ".txt' --report '" +
                                        dir + "/" + name + ".json' " + options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(ReadFile(dir + "/" + name + ".json"), nullptr, false);
}

std::string ShotAt(int frame) { return "shot-" + std::to_string(frame) + ".png"; }

// A script time due just before the frame: half a frame after the one before began.
std::string BeforeFrame(int frame) { return std::to_string((frame - 0.5) * kFrameSeconds); }

TEST(HeadlessScreenshotTest, OnlyTheAskedFramesAreDrawnAndTheyMatchARunThatDrawsEveryFrame) {
    std::string dir = test::MakeTempDir("headless-shots");
    // Every frame's image asked for: a screenshot before each frame after the first reads the one before.
    std::string everyFrame = RideScript();
    for (int frame = 1; frame < kFrames; ++frame)
        everyFrame += BeforeFrame(frame) + " screenshot " + dir + "/every-" + ShotAt(frame) + "\n";
    nlohmann::json all = RunLevel(dir, "every", everyFrame, "--screenshot '" + dir + "/every-last.png'");
    std::string middle = RideScript() + BeforeFrame(kMiddleFrame) + " screenshot " + dir + "/some-" +
                         ShotAt(kMiddleFrame) + "\n";
    nlohmann::json some = RunLevel(dir, "some", middle, "--screenshot '" + dir + "/some-last.png'");

    EXPECT_EQ(all["frames_drawn"], kFrames);
    EXPECT_EQ(some["frames_drawn"], 2);
    std::string last = ReadFile(dir + "/every-last.png");
    ASSERT_FALSE(last.empty());
    EXPECT_TRUE(ReadFile(dir + "/some-last.png") == last) << "the last frames differ";
    std::string atMiddle = ReadFile(dir + "/every-" + ShotAt(kMiddleFrame));
    ASSERT_FALSE(atMiddle.empty());
    EXPECT_TRUE(ReadFile(dir + "/some-" + ShotAt(kMiddleFrame)) == atMiddle) << "the scripted screenshots differ";
    EXPECT_NE(atMiddle, last) << "the frames should show the ride going on";
}

TEST(HeadlessScreenshotTest, ARunWithoutAScreenshotDrawsNothing) {
    std::string dir = test::MakeTempDir("headless-no-shot");
    nlohmann::json report = RunLevel(dir, "none", RideScript(), "");
    EXPECT_TRUE(report["frames_drawn"].is_null());
}

}  // namespace
}  // namespace mw
