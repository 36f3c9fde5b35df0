// --autoplay in the game: it wins levels headless and plays on through the lobby.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

nlohmann::json Report(const test::RunResult& run) {
    size_t start = run.out.find("{\n");
    return nlohmann::json::parse(start == std::string::npos ? "" : run.out.substr(start), nullptr, false);
}

// A level's installation: the level index to play, and no first-launch detour.
void PrepareLevel(const std::string& saveDir, int levelIndex, int skin) {
    for (const std::string& entry : {"indexLvl int " + std::to_string(levelIndex), "lvlNumber int " + std::to_string(levelIndex),
                                     "indexSkin int " + std::to_string(skin), std::string("isFirstLoad bool false")})
        ASSERT_EQ(test::RunGame("save set " + entry + " --save-dir '" + saveDir + "'").exitCode, 0) << entry;
}

TEST(AutoplayRunTest, WinsTheFirstLevelFromEverySeed) {
    for (int seed : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        std::string dir = test::MakeTempDir("first-level-" + std::to_string(seed));
        test::RunResult run = test::RunGame("--headless --autoplay-levels 1 --scene 2 --seconds 120 --seed " +
                                            std::to_string(seed) + " --save-dir '" + dir + "' --report -");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        nlohmann::json report = Report(run);
        ASSERT_FALSE(report.is_discarded()) << run.out;
        EXPECT_EQ(report["verdict"], "completed");
        EXPECT_LT(report["game_time"].get<double>(), 60.0) << "it ended on the result screen";
        ASSERT_EQ(report["autoplay"]["levels"].size(), 1u);
        const nlohmann::json& level = report["autoplay"]["levels"][0];
        EXPECT_EQ(level["verdict"], "completed");
        EXPECT_GT(level["seconds"].get<double>(), 2.0);
        EXPECT_EQ(report["errors"], 0) << run.err;
    }
}

// With the strongest skin every layout is won, its enemies shot or its multiplier chain reached.
TEST(AutoplayRunTest, WinsEveryLayoutWithTheLastSkin) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE("layout " + std::to_string(index));
        std::string dir = test::MakeTempDir("layout-" + std::to_string(index));
        PrepareLevel(dir, index, 10);
        nlohmann::json report = Report(
            test::RunGame("--headless --autoplay-levels 1 --scene 2 --seconds 120 --save-dir '" + dir + "' --report -"));
        EXPECT_EQ(report["verdict"], "completed");
        EXPECT_EQ(report["level_index"], index);
        EXPECT_GT(report["level_money"].get<int>(), 0);
    }
}

// From a fresh installation: the first level, its next-level button, the lobby (units bought, merged
// and worn, upgrades bought, play), and so on to the third level, which rides a better skin.
TEST(AutoplayRunTest, PlaysFromAFreshInstallationThroughTheLobbyIntoTheThirdLevelOnABetterSkin) {
    std::string dir = test::MakeTempDir("fresh");
    test::RunResult run = test::RunGame("--headless --autoplay-levels 3 --scene 0 --seconds 400 --save-dir '" + dir +
                                        "' --report -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json report = Report(run);
    ASSERT_EQ(report["autoplay"]["levels"].size(), 3u) << report.dump(2);
    for (const nlohmann::json& level : report["autoplay"]["levels"]) EXPECT_EQ(level["verdict"], "completed");
    EXPECT_EQ(report["scene_name"], "Level");
    EXPECT_EQ(report["level_number"], 3);
    EXPECT_GE(report["skin"].get<int>(), 1) << "a merged unit worn";
    EXPECT_EQ(report["errors"], 0) << run.err;
    auto stored = [&](const std::string& key) { return test::RunGame("save get " + key + " --save-dir '" + dir + "'").out; };
    EXPECT_GE(std::stoi(stored("indexPrice")), 3) << "units bought";
    EXPECT_GE(std::stoi(stored("indexPriceRocket")), 1) << "an upgrade bought";
}

// The bot's touches are the player's input: a recorded autoplay run replays without the bot.
TEST(AutoplayRunTest, ARecordedAutoplayRunReplaysWithoutTheBot) {
    std::string dir = test::MakeTempDir("autoplay-record");
    nlohmann::json recorded = Report(test::RunGame("--headless --autoplay-levels 1 --scene 2 --seconds 120 --save-dir '" +
                                                   dir + "/a' --record '" + dir + "/run.rec' --report -"));
    nlohmann::json replayed =
        Report(test::RunGame("--replay '" + dir + "/run.rec' --save-dir '" + dir + "/b' --report -"));
    ASSERT_EQ(recorded["verdict"], "completed");
    EXPECT_EQ(replayed["verdict"], "completed");
    EXPECT_EQ(replayed["game_time"], recorded["game_time"]);
    EXPECT_EQ(replayed["level_money"], recorded["level_money"]);
    EXPECT_FALSE(replayed.contains("autoplay")) << "no bot in the replay";
}

}  // namespace
}  // namespace mw
