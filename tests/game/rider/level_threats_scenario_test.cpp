// The ten levels as the game plays them: each loads clean, and the first three are won headless by
// touches alone (the autoplay bot's thumb) with the skin a player has there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

nlohmann::json Report(const test::RunResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

// A save folder that starts the level of that index with that skin.
std::string SaveFor(const std::string& name, int levelIndex, int skin) {
    std::string dir = test::MakeTempDir(name);
    for (const std::string& entry : {"indexLvl int " + std::to_string(levelIndex), "lvlNumber int " + std::to_string(levelIndex),
                                     "indexSkin int " + std::to_string(skin), std::string("isFirstLoad bool false")})
        EXPECT_EQ(test::RunGame("save set " + entry + " --save-dir '" + dir + "'").exitCode, 0) << entry;
    return dir;
}

TEST(LevelThreats, EveryLevelLoadsAndPlaysWithoutAWarning) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        std::string dir = SaveFor("threats-load-" + std::to_string(index), index, 0);
        nlohmann::json report = Report(test::RunGame("--headless --scene 2 --seconds 8 --save-dir '" + dir + "' --report -"));
        EXPECT_EQ(report["level_index"], index);
        EXPECT_EQ(report["warnings"], 0);
        EXPECT_EQ(report["errors"], 0);
    }
}

TEST(LevelThreats, TheFirstThreeLevelsAreWonByTouchesWithThePlayersSkin) {
    struct Case {
        int index;
        int skin;  // what a player has there: the first skin, then one bought and merged
    } cases[] = {{0, 0}, {1, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        std::string dir = SaveFor("threats-win-" + std::to_string(c.index), c.index, c.skin);
        nlohmann::json report = Report(test::RunGame("--headless --autoplay-levels 1 --scene 2 --seconds 120 --save-dir '" +
                                                     dir + "' --report -"));
        EXPECT_EQ(report["verdict"], "completed");
        EXPECT_GT(report["health"], 0);
        EXPECT_EQ(report["errors"], 0);
    }
}

}  // namespace
}  // namespace mw
