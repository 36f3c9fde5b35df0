// monowheel balance: the table of the bot's runs per level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/balance_command.h"
#include "app/balance_table.h"
#include "tests/app/run_helper.h"

namespace mw {
namespace {

// A won run, its fields in the order won, seconds, money, damage, died, cause. A win has no cause
// and no death.
BalanceTable::Run Won(double seconds, double money, double damage = 0.0) { return {true, seconds, money, damage, false, ""}; }
BalanceTable::Run Lost(const std::string& cause, bool died) { return {false, 30.0, 40.0, 10.0, died, cause}; }

// The level 3 figures follow from four runs. Money is (100 + 200 + 300 + 40) / 4 = 160 and damage
// (0 + 2 + 0 + 10) / 4 = 3, so both average over the lost run too. The median takes the winning
// times 10, 20 and 40 alone; with the lost run's 30 seconds it would be 25.
TEST(BalanceTableTest, SumsUpEachLevelsRuns) {
    BalanceTable table;
    // Level 3 is added before level 1, so the order of the rows checked below cannot come from the
    // order of adding.
    for (const BalanceTable::Run& run : {Won(20, 100), Won(10, 200, 2), Won(40, 300), Lost("enemy", true)}) table.Add(3, 1, run);
    for (const BalanceTable::Run& run : {Won(12, 50), Lost("timeout", false)}) table.Add(1, 0, run);
    nlohmann::json rows = table.Json();
    // An assertion, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["level"], 1) << "in level order";
    const nlohmann::json& third = rows[1];
    EXPECT_EQ(third["skin"], 1);
    EXPECT_EQ(third["runs"], 4);
    EXPECT_EQ(third["wins"], 3);
    EXPECT_DOUBLE_EQ(third["win_rate"].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(third["median_seconds_to_win"].get<double>(), 20.0) << "of the wins only";
    EXPECT_DOUBLE_EQ(third["money"].get<double>(), 160.0);
    EXPECT_DOUBLE_EQ(third["damage"].get<double>(), 3.0);
    EXPECT_EQ(third["deaths"], 1);
    // Losses are an object from cause to count, here {"enemy": 1}; wins add no entry.
    EXPECT_EQ(third["losses"], nlohmann::json({{"enemy", 1}}));
    EXPECT_DOUBLE_EQ(rows[0]["median_seconds_to_win"].get<double>(), 12.0);
    EXPECT_EQ(rows[0]["losses"], nlohmann::json({{"timeout", 1}}));

    std::ostringstream text;
    table.Print(text);
    EXPECT_NE(text.str().find("level  skin  runs  win rate"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("75%"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("enemy 1"), std::string::npos) << text.str();
}

// The winning times 10, 40, 20, 30 are added unsorted; sorted, the middle two are 20 and 30, which
// gives 25. A level without a win has a null median, not 0, which would read as an instant win,
// while its win rate is a plain 0.
TEST(BalanceTableTest, AMedianOfAnEvenCountIsTheMeanOfTheMiddleTwoAndNoWinShowsNone) {
    BalanceTable table;
    for (double seconds : {10.0, 40.0, 20.0, 30.0}) table.Add(1, 0, Won(seconds, 0));
    table.Add(2, 0, Lost("unseen", true));
    nlohmann::json rows = table.Json();
    EXPECT_DOUBLE_EQ(rows[0]["median_seconds_to_win"].get<double>(), 25.0);
    EXPECT_TRUE(rows[1]["median_seconds_to_win"].is_null());
    EXPECT_DOUBLE_EQ(rows[1]["win_rate"].get<double>(), 0.0);
}

// The cause of a run that is not won depends on how much its report says: a failed verdict brings
// its own cause, an undecided one counts as "timeout", and a null report as "error".
TEST(BalanceTableTest, ARunReadsItsReport) {
    struct Case {
        const char* name;
        nlohmann::json report;
        bool won;
        std::string cause;
    };
    // The extra pair of braces after "levels" makes it an array holding one object; with one pair
    // fewer it would be the object itself.
    const nlohmann::json won = {{"level_money", 120}, {"rider_dead", false},
                                {"autoplay", {{"levels", {{{"verdict", "completed"}, {"seconds", 14.5}, {"health_lost", 2}}}}}}};
    const nlohmann::json lost = {{"level_money", 30}, {"rider_dead", true},
                                 {"autoplay", {{"levels", {{{"verdict", "failed"}, {"cause", "enemy"}}}}}}};
    // This report has neither level_money nor rider_dead, so reading it also shows that their
    // absence is accepted.
    const nlohmann::json undecided = {{"autoplay", {{"levels", {{{"verdict", "none"}}}}}}};
    for (const Case& c : {Case{"won", won, true, ""}, Case{"lost", lost, false, "enemy"},
                          Case{"undecided", undecided, false, "timeout"}, Case{"no report", nlohmann::json(), false, "error"}}) {
        SCOPED_TRACE(c.name);
        BalanceTable::Run run = BalanceTable::FromReport(c.report);
        EXPECT_EQ(run.won, c.won);
        EXPECT_EQ(run.cause, c.cause);
    }
    // The won report is read again for its numbers: money comes from level_money, seconds and
    // damage from the entry in autoplay's levels.
    BalanceTable::Run run = BalanceTable::FromReport(won);
    EXPECT_DOUBLE_EQ(run.seconds, 14.5);
    EXPECT_DOUBLE_EQ(run.money, 120.0);
    EXPECT_DOUBLE_EQ(run.damage, 2.0);
    EXPECT_TRUE(BalanceTable::FromReport(lost).died);
}

// Numbers count from 1, indices from 0. Past 10 the index cycles through 5 to 9: number 23 gives 5
// + (23 - 11) % 5 = 7.
TEST(BalanceCommandTest, LevelNumbersPlayTheTenLayoutsThenTheLastFiveOverAndOver) {
    for (auto [number, index] : {std::pair{1, 0}, {10, 9}, {11, 5}, {15, 9}, {16, 5}, {23, 7}})
        EXPECT_EQ(BalanceCommand::LevelIndex(number), index) << number;
}

TEST(BalanceCommandTest, BadOptionsAreRefusedNamingTheOption) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // The cases cover a reversed range, a level below 1, values outside their limits, text for a
    // number, a missing value and an unknown option.
    for (Case c : {Case{"--levels 3-1", "--levels 3-1: expected A-B"}, Case{"--levels 0-2", "--levels 0-2: expected A-B"},
                   Case{"--runs 0", "--runs 0: must be 1 to 10000"}, Case{"--seed -1", "--seed -1: must be 0 to 4294967295"},
                   Case{"--skin 11", "--skin 11: must be 0 to 10"}, Case{"--jobs x", "--jobs x: must be 1 to 1024"},
                   Case{"--runs", "--runs needs a value"}, Case{"--fast 1", "unknown option '--fast'"}}) {
        test::RunResult run = test::RunGame(std::string("balance ") + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        // Position 0 means that the message opens the error output, with no other line ahead of
        // it.
        EXPECT_EQ(run.err.find("error: balance: " + std::string(c.message)), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// A small run: two levels, two runs each, twice with the same seed: the same table.
TEST(BalanceCommandTest, TheSameSeedGivesTheSameTable) {
    // Two levels with two runs each make the 4 of "4/4 runs" below. Both calls use four jobs, so
    // the equality is checked with that setting as well.
    auto table = [] { return test::RunGame("balance --levels 1-2 --runs 2 --seed 7 --json --jobs 4"); };
    test::RunResult first = table(), second = table();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Progress goes to standard error, which leaves standard output as pure JSON to parse.
    EXPECT_NE(first.err.find("balance: 4/4 runs"), std::string::npos) << "the progress line: " << first.err;
    // With exceptions turned off, bad JSON gives a discarded value, so the assertion below can
    // show the output instead of the test ending in a parse error.
    nlohmann::json result = nlohmann::json::parse(first.out, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << first.out;
    EXPECT_EQ(result["seed"], 7);
    ASSERT_EQ(result["levels"].size(), 2u);
    std::ifstream progressFile(std::string(MW_TEST_ASSET_DIR) + "/data/balance/PlayerProgress.json");
    nlohmann::json progress = nlohmann::json::parse(progressFile);
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json& level = result["levels"][i];
        EXPECT_EQ(level["runs"], 2);
        // No --skin was given, so the skin comes from the progress data: entry i of its skins
        // belongs to level i + 1.
        EXPECT_EQ(level["skin"], progress["skins"][i]) << "the skin a player has at that level";
        EXPECT_GT(level["money"].get<double>(), 0.0);
    }
    EXPECT_EQ(result["levels"][0]["wins"], 2) << "the first level is won";
}

// Without --json the result is a text table: a header line, then a row for the level asked.
TEST(BalanceCommandTest, PrintsATableAndPlaysTheSkinAsked) {
    test::RunResult run = test::RunGame("balance --levels 3 --runs 1 --skin 0");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header.rfind("level  skin  runs  win rate  median win s  money", 0), 0u) << run.out;
    // rfind with position 0 tests only the start of the line: level 3, skin 0, one run. The
    // results after that are left open.
    EXPECT_EQ(row.rfind("3      0     1 ", 0), 0u) << run.out;
}

}  // namespace
}  // namespace mw
