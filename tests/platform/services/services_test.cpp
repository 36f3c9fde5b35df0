/*
 * Tests the haptics counters and the analytics event file through their static functions, which
 * act on the engine that is currently alive. Haptic pulses are checked by their counts and log
 * lines. Analytics events are written to a folder of the test's own and read back with ReadEvents,
 * one JSON object a line. Two tests start a second engine in an inner scope to see what is kept
 * per engine and what lasts on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side apart. The folder is
    // cleared but not created: writing the first event has to make it.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("mw_services_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::vector<nlohmann::json> ReadEvents() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(folder / Analytics::fileName);
        // A line that is not whole JSON makes parse throw and fails the test; a missing file gives
        // an empty list.
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    fs::path folder;
};

TEST_F(ServicesTest, HapticPulsesAreCountedAndLogged) {
    LogCapture log;
    Haptics::Impact(HapticStyle::Heavy);
    Haptics::Impact(HapticStyle::Medium);
    Haptics::Impact(HapticStyle::Heavy);
    EXPECT_EQ(Haptics::count(HapticStyle::Heavy), 2);
    EXPECT_EQ(Haptics::count(HapticStyle::Medium), 1);
    EXPECT_EQ(Haptics::totalCount(), 3);
    EXPECT_EQ(log.Count(LogLevel::Debug, "haptics: heavy impact"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);  // no controller is fine
}

TEST_F(ServicesTest, HapticCountsBelongToTheirEngine) {
    Haptics::Impact(HapticStyle::Medium);
    {
        // While the inner engine lives, the static calls count for it and start at 0. Once it is
        // destroyed they reach the outer engine again, whose single medium pulse is still there.
        Engine other{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
        EXPECT_EQ(Haptics::totalCount(), 0);
        Haptics::Impact(HapticStyle::Heavy);
        EXPECT_EQ(Haptics::totalCount(), 1);
    }
    EXPECT_EQ(Haptics::count(HapticStyle::Medium), 1);
    EXPECT_EQ(Haptics::count(HapticStyle::Heavy), 0);
}

TEST_F(ServicesTest, LevelEventsAreAppendedAsJsonLines) {
    Analytics::SetFolder(folder.string());
    Analytics::LevelStart(3);
    // 30 frames at 1/60 s put the finish event at 0.5 s of game time; the start event came before
    // the first frame, at 0.
    for (int i = 0; i < 30; ++i) engine.Frame();
    Analytics::LevelFinish(true, 0, 3);
    Analytics::LevelStart(4);

    std::vector<nlohmann::json> events = ReadEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["level"], 3);
    EXPECT_DOUBLE_EQ(events[0]["game_time"].get<double>(), 0.0);
    EXPECT_EQ(events[1]["event"], "level_finish");
    EXPECT_EQ(events[1]["completed"], true);
    EXPECT_EQ(events[1]["score"], 0);
    EXPECT_EQ(events[1]["level"], 3);
    EXPECT_NEAR(events[1]["game_time"].get<double>(), 0.5, 1e-4);
    const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const auto& event : events) EXPECT_TRUE(std::regex_match(event["time"].get<std::string>(), iso)) << event;
}

TEST_F(ServicesTest, LaterRunsAppendToTheSameFile) {
    Analytics::SetFolder(folder.string());
    Analytics::LevelFinish(false, 0, 1);
    {
        // Stands for the next start of the game. The new engine has to be given the folder again,
        // and its event must follow the old one instead of replacing it.
        Engine nextRun{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
        Analytics::SetFolder(folder.string());
        Analytics::LevelStart(1);
    }
    std::vector<nlohmann::json> events = ReadEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["completed"], false);
    EXPECT_EQ(events[1]["event"], "level_start");
}

TEST_F(ServicesTest, WriteFailureIsReportedOnceAndTheGameGoesOn) {
    fs::create_directories(folder);
    std::ofstream(folder / "plain-file") << "not a folder";
    std::string unwritable = (folder / "plain-file" / "saves").string();  // fails even for the superuser
    Analytics::SetFolder(unwritable);
    LogCapture log;
    Analytics::LevelStart(1);
    Analytics::LevelFinish(true, 0, 1);
    engine.Frame();
    // Two events fail, but there is one warning, so a bad folder does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics events cannot be written to " + unwritable), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Analytics::SetFolder(folder.string());  // a good folder again
    Analytics::LevelStart(2);
    // Just the event sent after the change is there: the two that failed are dropped, not kept for
    // later.
    EXPECT_EQ(ReadEvents().size(), 1u);
}

}  // namespace
}  // namespace mw
