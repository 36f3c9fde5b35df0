#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_monowheel_type.h"
#include "platform/store/save_store.h"
#include "tests/app/run_helper.h"
#include "tests/support/temp_dir.h"

namespace mw {
namespace {

// A player's loop in the executable, by the finger alone (pixels from the bottom-left of the 540 x 960
// screen): win a level, back in the lobby tap BUY twice, drag the first unit (platform 1) onto the
// second (platform 2), drag the Lvl2 onto the monowheel, tap PLAY: the next level rides the new skin.
TEST(PlayerLoop, WinBuyMergeEquipAndRideTheNextLevelWithTheNewSkin) {
    std::string dir = test::MakeTempDir("player-loop");
    std::ofstream(dir + "/loop.txt") << "0.5 money 300\n"
                                        "1.0 win\n"
                                        "4.0 press NextLevelButton\n"
                                        "5.0 grid\n"
                                        "5.2 touch down 145 165\n5.3 touch up\n"   // BUY
                                        "5.6 touch down 145 165\n5.7 touch up\n"
                                        "6.0 grid\n"
                                        "6.2 touch down 143 451\n"                 // the unit on platform 1
                                        "6.3 touch move 165 451\n6.4 touch move 190 451\n"
                                        "6.5 touch move 210 451\n6.6 touch move 228 451\n"
                                        "7.0 touch up\n"
                                        "7.2 grid\n"
                                        "7.5 touch down 228 451\n"                 // the Lvl2, up onto the monowheel
                                        "7.6 touch move 240 480\n7.7 touch move 255 510\n"
                                        "7.8 touch move 265 540\n7.9 touch move 270 555\n"
                                        "8.6 touch up\n"                           // worn 0.4 s after it is let go
                                        "9.2 grid\n"
                                        "9.5 touch down 395 165\n9.6 touch up\n";  // PLAY
    test::RunResult run = test::RunGame("--headless --scene 2 --seconds 13 --save-dir " + dir +
                                        "/save --script " + dir + "/loop.txt --report -");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The grid listings printed, each its lines "N LEVEL" joined by spaces.
    std::vector<std::string> listings;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("1 ", 0) == 0 && line.size() <= 8) listings.emplace_back();
        if (!listings.empty() && listings.back().size() < 200 && line.find(' ') != std::string::npos && line.size() <= 8)
            listings.back() += line + " ";
    }
    ASSERT_EQ(listings.size(), 4u) << run.out;
    auto Starts = [](const std::string& listing, const std::string& head) { return listing.rfind(head, 0) == 0; };
    EXPECT_TRUE(Starts(listings[0], "1 - 2 - 3 - ")) << "an empty grid first: " << listings[0];
    EXPECT_TRUE(Starts(listings[1], "1 Lvl1 2 Lvl1 3 - ")) << "one unit a tap: " << listings[1];
    EXPECT_TRUE(Starts(listings[2], "1 - 2 Lvl2 3 - ")) << "merged: " << listings[2];
    EXPECT_TRUE(Starts(listings[3], "1 - 2 Lvl1 3 - ")) << "the Lvl1 skin back on platform 2: " << listings[3];
    nlohmann::json report = nlohmann::json::parse(run.out.substr(run.out.find("{\n")));
    EXPECT_EQ(report["scene"], 2);
    EXPECT_EQ(report["skin"], 1) << "the level rides the Lvl2 skin";
    EXPECT_EQ(report["errors"], 0);
    SaveStore store(dir + "/save");
    EXPECT_EQ(store.Load("indexSkin", -1), 1);
    EXPECT_EQ(store.Load("indexPrice", -1), 2);
    EXPECT_EQ(store.Load("_monowheelType2", GridMonowheelType::Null), GridMonowheelType::Lvl1);
}

}  // namespace
}  // namespace mw
