// The player's stored quality level against the level picked from a measured frame rate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>


#include "platform/store/stored_settings.h"
#include "tests/app/run_helper.h"
#include "tests/support/virtual_display.h"

namespace mw {
namespace {

// The level a headless run shows after it is told its first second ran at 20 frames per second.
test::RunResult RunMeasuredSlow(const std::string& saveDir) {
    // The second --exec must come after the first, since it prints the level that the measurement
    // has left. Only the save folder carries anything from one call to the next.
    return test::RunGame("--headless --scene 3 --frames 1 --save-dir '" + saveDir +
                         "' --exec 'quality measured 20' --exec quality");
}

// Both runs are told the same 20 frames per second and differ only in the store: the empty one
// falls to Low, the one holding 2 stays at High.
TEST(QualityChoice, AStoredChoiceIsKeptAndWithoutOneASlowFirstSecondPicksALowerLevel) {
    std::string fresh = test::MakeTempDir("quality-fresh");
    test::RunResult picked = RunMeasuredSlow(fresh);
    ASSERT_EQ(picked.exitCode, 0) << picked.err;
    EXPECT_NE(picked.out.find("quality Low (levels:"), std::string::npos) << picked.out;

    std::string chosen = test::MakeTempDir("quality-chosen");
    // The settings object is gone at the end of the statement, before the game opens the same
    // folder.
    StoredSettings(chosen).SetInt("Quality", 2);
    test::RunResult kept = RunMeasuredSlow(chosen);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.out.find("quality High (chosen before, kept)"), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find("quality High (levels:"), std::string::npos) << kept.out;
    // Read again from the store, since the measurement must not overwrite the player's choice.
    EXPECT_EQ(StoredSettings(chosen).GetInt("Quality"), 2);
}

// Level 0 is Low. The replay gets a save folder without that entry, so it can only learn the level
// from the command line in the recording.
TEST(QualityChoice, ARecordingKeepsTheStoredLevelForItsReplay) {
    std::string dir = test::MakeTempDir("quality-record");
    StoredSettings(dir).SetInt("Quality", 0);
    test::RunResult run = test::RunGame("--headless --scene 3 --frames 2 --save-dir '" + dir + "' --record '" +
                                        dir + "/run.rec'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string text = test::ReadFile(dir + "/run.rec");
    // The newlines on both sides make this match a whole line, not the start of a longer one.
    EXPECT_NE(text.find("\ncommand quality 0\n"), std::string::npos) << text;
    test::RunResult replay = test::RunGame("--replay '" + dir + "/run.rec' --save-dir '" +
                                           test::MakeTempDir("quality-replay") + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_NE(replay.out.find("quality Low"), std::string::npos) << "the replay, from a fresh store, draws at Low";
}

// A window that cannot draw the 1,000 frames a second asked of it picks a lower level from its
// first second, and its recording replays that pick.
TEST(QualityChoice, AWindowTooSlowForItsTargetPicksALowerLevelAndRecordsThePick) {
    if (!test::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    test::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    std::string dir = test::MakeTempDir("quality-window");
    // RunGame is not used here because the game needs the virtual display. The variables count for
    // this one process: SDL_VIDEODRIVER replaces an inherited value, and leak detection is off so
    // that leaks found at exit do not change the exit status checked below.
    std::string command = "DISPLAY=" + display.display() + " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER= '" +
                          MW_TEST_BIN_DIR "/monowheel' --scene 3 --seconds 2 --save-dir '" + dir +
                          "/save' --exec 'framerate 1000' --record '" + dir + "/run.rec' >'" + dir +
                          "/game.log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string logText = test::ReadFile(dir + "/game.log");
    EXPECT_NE(logText.find("Quality: Low picked from"), std::string::npos) << logText;
    std::string text = test::ReadFile(dir + "/run.rec");
    // The recording holds the measured rate, not the level picked from it. The rate differs from
    // machine to machine, so only the text before it is checked.
    EXPECT_NE(text.find("\ncommand quality measured "), std::string::npos) << text;
}

TEST(QualityChoice, ThePauseCardsSwitchMovesToTheNextLevelAndTheNextRunKeepsIt) {
    std::string dir = test::MakeTempDir("quality-switch");
    {
        // The block closes the file, so the whole script is on disk before the game reads it.
        std::ofstream script(dir + "/switch.txt");
        // Pause comes first because the switch sits on the pause card. Level 1 is set as a known
        // start, so one press must lead to 2, which the last line prints.
        script << "0.5 press PauseButton\n0.6 quality 1\n0.7 press QualitySwitch\n0.8 quality\n";
    }
    test::RunResult run = test::RunGame("--headless --scene 2 --seconds 1 --save-dir '" + dir + "' --script '" + dir +
                                        "/switch.txt'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("quality High (levels:"), std::string::npos) << run.out;
    // The fallback of -1 is no level, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(StoredSettings(dir).GetInt("Quality", -1), 2);
    test::RunResult next = RunMeasuredSlow(dir);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("quality High (chosen before, kept)"), std::string::npos) << next.out;
}

TEST(QualityChoice, AStoredLevelOutOfRangeIsNamedAndTheNearestUsed) {
    std::string dir = test::MakeTempDir("quality-bad");
    // 7 lies above the range 0 to 2, so the nearest level is 2, High. It still counts as a choice:
    // the slow measurement does not lower it, and the run ends with 0 despite the message.
    StoredSettings(dir).SetInt("Quality", 7);
    test::RunResult run = RunMeasuredSlow(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("settings.db: Quality 7 is no quality level (0 to 2)"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("quality High (levels:"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace mw
