/*
 * Runs the game executable as a separate process and judges it from outside, by the JSON report it
 * prints. Each scenario gives PlayLevel a script of timed touches and a run length; PlayLevel
 * writes the script to a temporary directory, starts the game, checks its exit code and parses its
 * output. The tests then compare fields of that report, so they depend on its key names and on the
 * names of stages, screens and sounds in it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

// The executable, headless in the level, with a timed script of touches; returns the report.
nlohmann::json PlayLevel(const std::string& name, const std::string& script, double seconds) {
    std::string dir = test::MakeTempDir(name);
    std::string scriptPath = dir + "/script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game starts reading it.
    std::ofstream(scriptPath) << script;
    test::RunResult run = test::RunGame("--headless --scene 2 --save-dir " + dir + "/save --seconds " +
                                        std::to_string(seconds) + " --script " + scriptPath + " --report -");
    // A fatal assertion needs a function returning void, so a bad exit is recorded here and the
    // parsing goes on.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With exceptions turned off, malformed output gives a discarded value instead of a parse
    // exception.
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(RiderScenario, TheReportFollowsTheRidersStages) {
    struct Case {
        const char* name;
        const char* script;
        double seconds;
        const char* stage;
        bool dead;
        int skin;
        const char* verdict;
    };
    // Each run lasts long enough for its stage to be reached: the shooting case lifts the finger
    // at 2 s and has 3 s left to stop and open fire, and the deadly one dies at 1.5 s with 3 s
    // left for the lose screen. The riding case ends with the finger still down.
    const Case cases[] = {
        {"rider-wait", "", 1.0, "Wait", false, 0, "none"},
        {"rider-ride", "0.5 touch down 270 300\n0.55 touch move 270 460\n", 2.0, "Ride", false, 0, "none"},
        {"rider-shoot", "0.5 touch down 270 300\n0.55 touch move 270 460\n2 touch up\n", 5.0, "Shooting", false, 0, "none"},
        {"rider-die", "0.5 touch down 270 300\n0.55 touch move 270 460\n1.5 die\n", 4.5, "Wait", true, 0, "failed"},
        {"rider-skin", "0.5 skin 7\n", 1.0, "Wait", false, 7, "none"},
    };
    for (const Case& c : cases) {
        nlohmann::json report = PlayLevel(c.name, c.script, c.seconds);
        EXPECT_EQ(report["stage"], c.stage) << c.name;
        EXPECT_EQ(report["rider_dead"], c.dead) << c.name;
        EXPECT_EQ(report["skin"], c.skin) << c.name;
        EXPECT_EQ(report["verdict"], c.verdict) << c.name;
        if (std::string(c.verdict) == "failed") {
            EXPECT_NE(report["screens"].dump().find("LoseScreen"), std::string::npos) << report["screens"].dump();
        }
        EXPECT_EQ(report["errors"], 0) << c.name;
    }
}

// Touches alone: ride a little, let go, and the standing guns shoot the first level's enemies down
// as they come; the fifth kill meets the level's goal.
TEST(RiderScenario, TheFirstLevelIsWonByShootingItsEnemies) {
    // The finger is up from 1.5 s, which leaves 18.5 of the 20 s to the guns.
    nlohmann::json report =
        PlayLevel("rider-first-level", "0.5 touch down 270 400\n0.55 touch move 270 560\n1.5 touch up\n", 20.0);
    EXPECT_EQ(report["verdict"], "completed");
    EXPECT_GE(report["kills"], 5);
    EXPECT_GT(report["health"], 0);
    EXPECT_GE(report["level_money"], 50) << "each kill paid";
    EXPECT_EQ(report["stage"], "Shooting") << "it stands where it let go";
    EXPECT_NE(report["screens"].dump().find("WinScreen"), std::string::npos) << report["screens"].dump();
    const nlohmann::json& played = report["sound"]["played"];
    // A sound that was never played may have no key, and value() then gives 0 where a const lookup
    // would not be valid.
    EXPECT_GT(played.value("shot", 0), 5) << played.dump();
    EXPECT_GT(played.value("hit", 0), 0) << played.dump();
    EXPECT_EQ(played.value("kill", 0), report["kills"]) << played.dump();
    EXPECT_EQ(played.value("coin", 0), 10) << "the level's two rows of coins fly to the rider";
    EXPECT_EQ(report["errors"], 0);
}

}  // namespace
}  // namespace mw
