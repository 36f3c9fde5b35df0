/*
 * Runs the whole game as a separate headless process and judges it from outside by its exit code,
 * JSON report, error output and saved values. PlayLevel turns a timed script into one run of a
 * given length, and the report shows the state at its end, so the end time decides what a test
 * sees. Runs given the same folder share its save, which is how a later run can read what an
 * earlier one stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

using test::RunGame;

// Plays the level scene headless with a timed script; returns the report.
nlohmann::json PlayLevel(const std::string& saveDir, const std::string& script, double seconds) {
    std::string scriptPath = saveDir + "/script.txt";
    std::ofstream(scriptPath) << script;
    test::RunResult run = RunGame("--headless --scene 2 --save-dir " + saveDir + "/save --seconds " +
                                  std::to_string(seconds) + " --script " + scriptPath + " --report -");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With exceptions off, output that isn't JSON gives a discarded value here instead of a throw.
    return nlohmann::json::parse(run.out, nullptr, false);
}

std::string SavedValue(const std::string& saveDir, const std::string& key) {
    // A second process reads the value, so it must have reached the disk. The output keeps its
    // line end, which is why the expected values have one too.
    test::RunResult run = RunGame("save get " + key + " --save-dir " + saveDir + "/save");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

TEST(FlowScenario, WinThenNextLevelReturnsToTheLobbyOneLevelOn) {
    std::string dir = test::MakeTempDir("flow-next");
    nlohmann::json report = PlayLevel(dir, "1 win\n5 press NextLevelButton\n", 6);
    EXPECT_EQ(report["scene"], 1);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(SavedValue(dir, "lvlNumber"), "2\n");
    EXPECT_EQ(SavedValue(dir, "indexLvl"), "1\n");
    EXPECT_EQ(SavedValue(dir, "roadMapIndex"), "1\n");
}

// Pause, win while paused, next level, play: slow motion ends with the level, so the lobby's 2.3 s
// wait before the level is 2.3 s again.
TEST(FlowScenario, PauseWinNextAndPlayLeaveNoSlowMotionBehind) {
    std::string dir = test::MakeTempDir("flow-slow");
    // The win falls in slow motion, which stretches the 2.5 s wait for the win card; the press at
    // 30 s leaves room for that.
    const std::string script = "1 press PauseButton\n1.5 win\n30 press NextLevelButton\n31 press PlayButton\n";
    // Play is pressed at 31 s and the level is due at 33.3 s: this run stops before that, the one
    // below after it, at 33.6 s.
    nlohmann::json report = PlayLevel(dir, script, 33.0);
    EXPECT_EQ(report["scene"], 1) << "in the lobby, the play button pressed";
    EXPECT_EQ(report["time_scale"], 1.0);
    // A fresh folder, because the first run has already saved the next level and would put this
    // one a level further on.
    report = PlayLevel(test::MakeTempDir("flow-slow-play"), script, 33.6);
    EXPECT_EQ(report["scene"], 2) << "the next level starts 2.3 s after play";
    EXPECT_EQ(report["level_index"], 1);
    EXPECT_EQ(report["errors"], 0);
}

// Without --verbose a level start prints nothing but the window's line (debug messages wait for --verbose).
TEST(FlowScenario, ALevelStartIsQuietWithoutVerbose) {
    std::string dir = test::MakeTempDir("flow-quiet");
    test::RunResult quiet = RunGame("--headless --scene 2 --save-dir " + dir + "/save --seconds 1");
    EXPECT_EQ(quiet.err.find("GroundDetection has been created"), std::string::npos) << quiet.err;
    // The same run with --verbose shows that the message still exists under this wording; without
    // it the check above could pass for nothing.
    test::RunResult verbose = RunGame("--headless --scene 2 --save-dir " + dir + "/save --seconds 1 --verbose");
    EXPECT_NE(verbose.err.find("GroundDetection has been created"), std::string::npos) << verbose.err;
}

// The lose card's restart and the pause card's way out both go to the lobby at full speed, and the
// level is played again: nothing of the level's progress is stored.
TEST(FlowScenario, LeavingALevelWithoutAWinKeepsTheLevel) {
    struct Case {
        const char* how;
        const char* script;
        double seconds;
    };
    // The lose card is up from 3.5 s, so its button can be pressed at 4 s; the pause card's is
    // pressed half a second after the pause.
    for (const Case& leave : {Case{"restart after a loss", "1 lose\n4 press RestartButton\n", 4.5},
                              Case{"lobby from the pause card", "1 press PauseButton\n1.5 press LeaveButton\n", 2.5}}) {
        std::string dir = test::MakeTempDir("flow-leave");
        nlohmann::json report = PlayLevel(dir, leave.script, leave.seconds);
        EXPECT_EQ(report["scene"], 1) << leave.how;
        EXPECT_EQ(report["time_scale"], 1.0) << leave.how;
        EXPECT_EQ(report["errors"], 0) << leave.how;
        for (const char* key : {"lvlNumber", "indexLvl"}) {
            // A key that isn't stored makes save get exit with an error. SavedValue expects
            // success, so it can't be used here.
            test::RunResult run = RunGame(std::string("save get ") + key + " --save-dir " + dir + "/save");
            EXPECT_NE(run.exitCode, 0) << leave.how << ": " << key << " was saved: " << run.out;
        }
    }
}

TEST(FlowScenario, PauseButtonShowsThePauseScreenAndResumeHidesIt) {
    std::string dir = test::MakeTempDir("flow-pause");
    nlohmann::json report = PlayLevel(dir, "1 press PauseButton\n", 2.5);
    EXPECT_EQ(report["screens"], nlohmann::json::array({"GameScreen", "MoneyScreen", "SettingsScreen"}));
    EXPECT_LT(report["time_scale"].get<double>(), 1.0);
    report = PlayLevel(dir, "1 press PauseButton\n1.5 press ResumeButton\n", 2.5);
    EXPECT_EQ(report["screens"], nlohmann::json::array({"GameScreen", "MoneyScreen"}));
    EXPECT_EQ(report["time_scale"], 1.0);
}

TEST(FlowScenario, KillsReachingTheGoalShowTheWinScreen) {
    std::string dir = test::MakeTempDir("flow-kills");
    // Four kills and one more make the first level's goal of five. The loss at 2.5 s comes after
    // the verdict and changes nothing, and 5.5 s is past the win card's time of 4.5 s.
    nlohmann::json report = PlayLevel(dir, "1 kill enemy 4\n2 kill enemy\n2.5 lose\n", 5.5);
    EXPECT_EQ(report["verdict"], "completed");
    EXPECT_EQ(report["level_number"], 1);
    EXPECT_EQ(report["level_index"], 0);
    EXPECT_EQ(report["screens"], nlohmann::json::array({"WinScreen"}));
}

TEST(FlowScenario, LossShowsOnlyTheLoseScreen) {
    std::string dir = test::MakeTempDir("flow-lose");
    // The first verdict stands, so the win at 1.5 s has no effect. The lose card is due at 3.5 s:
    // absent at 2 s, shown at 4 s.
    nlohmann::json report = PlayLevel(dir, "1 lose\n1.5 win\n", 2.0);
    EXPECT_EQ(report["verdict"], "failed");
    EXPECT_EQ(report["screens"], nlohmann::json::array());  // still waiting to show it
    report = PlayLevel(dir, "1 lose\n1.5 win\n", 4.0);
    EXPECT_EQ(report["screens"], nlohmann::json::array({"LoseScreen"}));
}

TEST(FlowScenario, BadKillCommandsNameTheProblem) {
    struct Case {
        const char* command;
        const char* reason;
    };
    const Case cases[] = {
        {"kill", "usage: kill enemy|tower|boss [N]"},
        {"kill dragon", "kill dragon: expected enemy, tower or boss"},
        {"kill enemy zero", "N from 1 to 100000"},
        {"kill enemy 0", "N from 1 to 100000"},
        {"kill tower 1 2", "usage: kill enemy|tower|boss [N]"},
    };
    for (const Case& c : cases) {
        std::string dir = test::MakeTempDir("flow-bad");
        // The quotes keep a command with spaces together as one --exec argument.
        test::RunResult run = RunGame("--headless --scene 2 --save-dir " + dir + " --seconds 0.1 --exec \"" +
                                      std::string(c.command) + "\"");
        EXPECT_EQ(run.exitCode, 2) << c.command;
        EXPECT_NE(run.err.find(c.reason), std::string::npos)
            << c.command << ": " << run.err;
    }
}

}  // namespace
}  // namespace mw
