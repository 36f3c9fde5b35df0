// A player's loop in a window on a real X server (Xvfb), by the mouse.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/grid_monowheel_type.h"
#include "platform/store/save_store.h"
#include "tests/app/window_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace mw {
namespace {

// A level is won (money from its kills, then the console's verdict) and its next-level button taken;
// in the lobby the mouse taps BUY twice, drags the unit of platform 1 onto platform 2, drags the Lvl2
// onto the monowheel and taps PLAY. Positions are the game's pixels from the bottom-left of its
// 540 x 960 screen, scaled to the window. Every step waits for a frame after the one before it (the
// script logs "frame" every 0.1 s, just before a frame), so a loaded machine only runs slower.
TEST(WindowLoop, WinBuyMergeEquipByMouseAndRideTheNextLevelWithTheNewSkin) {
    if (!test::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    test::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    std::string dir = test::MakeTempDir("window-loop");
    std::string report = dir + "/report.json";
    test::WindowRun run = test::RunGameInWindow(
        display, dir, "--scene 2 --save-dir '" + dir + "/save' --report '" + report + "'",
        "tap() { at $1 $2; xdotool mousedown 1; next 0 tap; xdotool mouseup 1; next 1 tap; }\n"
        "drag() {  # from the first point through the others, a frame each, let go at the last\n"
        "  at $1 $2; xdotool mousedown 1; next 3 press; shift 2\n"
        "  while [ $# -ge 2 ]; do at $1 $2; next 0 move; shift 2; done\n"
        "  next 3 hold; xdotool mouseup 1; next 10 release\n"
        "}\n"
        "after 45 || fail 'the win screen never came'\n"
        "tap 270 390  # the win screen's next-level button\n"
        "next 15 lobby\n"
        "tap 145 165; tap 145 165  # BUY twice\n"
        "drag 143 451 165 451 190 451 210 451 228 451\n"
        "drag 228 451 240 480 255 510 265 540 270 555\n"
        "tap 395 165  # PLAY\n"
        "next 35 level\n"
        "kill -TERM $game; wait $game\n",
        "0.5 money 300\n1.0 win\n");
    ASSERT_TRUE(run.passed) << run.script << "\ngame log:\n" << run.log;
    std::ifstream in(report);
    nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << "no report; game log:\n" << run.log;
    EXPECT_EQ(result["scene"], 2) << "the next level" << result.dump(2);
    EXPECT_EQ(result["skin"], 1) << "rides the Lvl2 skin";
    EXPECT_EQ(result["errors"], 0) << run.log;
    SaveStore store(dir + "/save");
    EXPECT_EQ(store.Load("indexPrice", -1), 2);
    EXPECT_EQ(store.Load("indexSkin", -1), 1);
    EXPECT_EQ(store.Load("_monowheelType2", GridMonowheelType::Null), GridMonowheelType::Lvl1);
}

}  // namespace
}  // namespace mw
