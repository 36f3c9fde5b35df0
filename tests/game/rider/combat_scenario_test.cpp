#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"
#include "tests/game/rider/combat_fixture.h"

namespace mw {
namespace {

// The executable, headless on the small layout, with a timed script; returns the report.
nlohmann::json Play(const std::string& name, const std::string& script, double seconds) {
    std::string dir = test::MakeTempDir(name);
    std::string assets = CombatAssets(dir);
    std::string scriptPath = dir + "/script.txt";
    std::ofstream(scriptPath) << script;
    test::RunResult run = test::RunGame("--headless --scene 2 --assets " + assets + " --save-dir " + dir +
                                        "/save --seconds " + std::to_string(seconds) + " --script " + scriptPath +
                                        " --report -");
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    size_t report = run.out.find("\n{");  // after the commands' answers
    return nlohmann::json::parse(run.out.substr(report == std::string::npos ? 0 : report), nullptr, false);
}

// Ride ahead for a second, let go: the monowheel comes to rest and its guns open.
constexpr const char* kRideThenStand = "0.5 touch down 270 400\n0.55 touch move 270 560\n1.5 touch up\n";

TEST(CombatScenario, WhatTheRiderMeetsShowsInTheReport) {
    struct Case {
        const char* name;
        std::string script;
        double seconds;
        int healthLost;
        int kills;
        int alive;
        int levelMoney;
        const char* verdict;
    };
    const Case cases[] = {
        // Walks into the waiting rider: one attack, one point.
        {"combat-attacked", "0.5 spawn enemy 1\n", 8.0, 1, 0, 1, 0, "none"},
        // The standing guns shoot five enemies down one by one as they walk up: the level's goal of five
        // kills wins it.
        {"combat-shooting",
         std::string(kRideThenStand) + "3.5 spawn enemy 1\n5.5 spawn enemy 1\n7.5 spawn enemy 1\n9.5 spawn enemy 1\n"
                                       "11.5 spawn enemy 1\n",
         18.0, 0, 5, 0, 50, "completed"},
        // Ridden into: knocked down, and a riding rider is never attacked.
        {"combat-riding", "0.5 spawn enemy 1\n0.5 touch down 270 400\n0.55 touch move 270 560\n", 6.0, 0, 0, 1, 0,
         "none"},
    };
    for (const Case& c : cases) {
        nlohmann::json report = Play(c.name, c.script, c.seconds);
        ASSERT_TRUE(report.is_object()) << c.name;
        EXPECT_EQ(report["health"], 10 - c.healthLost) << c.name;
        EXPECT_EQ(report["kills"], c.kills) << c.name;
        EXPECT_EQ(report["enemies_alive"], c.alive) << c.name;
        EXPECT_EQ(report["level_money"], c.levelMoney) << c.name;
        EXPECT_EQ(report["verdict"], c.verdict) << c.name;
        EXPECT_EQ(report["errors"], 0) << c.name;
    }
}

}  // namespace
}  // namespace mw
