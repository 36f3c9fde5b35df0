// A click delivered by a real X server (Xvfb) reaches a button of the level scene.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"
#include "tests/app/window_script.h"
#include "tests/support/virtual_display.h"

namespace mw {
namespace {

constexpr int kScreenHeight = 960;

bool OnPath(const std::string& program) {
    std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

using test::VirtualDisplay;

// The widget's centre in top-left pixels of the 540 x 960 screen, from the `widgets` command of a headless run.
bool WidgetCentre(const std::string& path, int& x, int& y) {
    std::string dir = test::MakeTempDir("window-widgets");
    std::ofstream(dir + "/script.txt") << "0.5 widgets\n";
    test::RunResult run =
        test::RunGame("--headless --scene 2 --save-dir " + dir + "/save --seconds 1 --script " + dir + "/script.txt");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        float left, bottom, width, height;
        if (fields >> name >> left >> bottom >> width >> height && name == path) {
            x = static_cast<int>(left + width / 2);
            y = static_cast<int>(kScreenHeight - (bottom + height / 2));
            return true;
        }
    }
    ADD_FAILURE() << "no " << path << " in the widgets listing:\n" << run.out << run.err;
    return false;
}

TEST(WindowTest, ClickOnThePauseButtonInAnXWindowShowsThePauseScreen) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed with Xvfb (scripts/setup installs both)";
    int buttonX = 0, buttonY = 0;
    ASSERT_TRUE(WidgetCentre("Canvas/GameScreen/PauseButton", buttonX, buttonY));
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";

    std::string dir = test::MakeTempDir("window-click");
    std::string report = dir + "/report.json";
    // The game in a window without a time limit: it runs until the click is done with. Once frames
    // run, xdotool presses the button's centre and releases it a frame later; another frame later
    // SIGTERM ends the game as closing its window does, and it writes its report.
    test::WindowRun run = test::RunGameInWindow(
        display, dir, "--scene 2 --save-dir '" + dir + "/save' --report '" + report + "'",
        "at " + std::to_string(buttonX) + " " + std::to_string(kScreenHeight - buttonY) + "\n"
        "n=$(frames); xdotool mousedown 1; after $n || fail 'no frame after the press'\n"
        "n=$(frames); xdotool mouseup 1; after $((n + 1)) || fail 'no frames after the release'\n"
        "kill -TERM $game; wait $game\n");
    ASSERT_TRUE(run.passed) << run.script << "\ngame log:\n" << run.log;

    std::ifstream in(report);
    nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << "no report; game log:\n" << run.log;
    EXPECT_NE(result["screens"].dump().find("SettingsScreen"), std::string::npos) << result.dump(2);
    EXPECT_EQ(result["errors"], 0) << run.log;
}

// The game in a window on the display for a number of seconds; its report.
nlohmann::json RunInWindow(const VirtualDisplay& display, const std::string& arguments, const std::string& dir) {
    std::string report = dir + "/report.json";
    std::string command = "DISPLAY=" + display.display() + " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER= '" +
                          MW_TEST_BIN_DIR "/monowheel' --save-dir '" + dir + "/save' --report '" + report + "' " +
                          arguments + " >'" + dir + "/game.log' 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
}

// Frames a second once the window is up: the first frame (the window, shaders, fonts) left out.
double SteadyRate(const VirtualDisplay& display, const std::string& arguments, const std::string& dir) {
    nlohmann::json run = RunInWindow(display, arguments + " --seconds 5", dir);
    if (run.is_discarded()) {
        ADD_FAILURE() << "no report from " << arguments << "; game log in " << dir;
        return 0.0;
    }
    EXPECT_NEAR(run["real_time"].get<double>(), 5.0, 0.5) << arguments;
    EXPECT_EQ(run["errors"], 0) << arguments;
    // The frames from the second on, over the real time they took.
    return (run["frames"].get<double>() - 2) /
           (run["real_time"].get<double>() - run["first_frame_real_time"].get<double>());
}

// A window keeps to its target frame rate (60 unless set; Xvfb has no vsync) in the lobby, and
// --seconds counts the real clock there. The pacing holds within 10 % at a target of 4 frames a
// second, whose period dwarfs a loaded machine's late wake-ups; at 60 a wake-up a few milliseconds
// late on a machine shared with other work costs a tenth of a period, so there the window is only
// checked never to draw above the target (how close it comes is printed).
TEST(WindowTest, TheLobbyKeepsToTheTargetFrameRateForTheSecondsAsked) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    std::string dir = test::MakeTempDir("window-rate");
    double free = SteadyRate(display, "--scene 1 --exec \"framerate -1\"", dir);
    double paced = SteadyRate(display, "--scene 1 --exec \"framerate 4\"", dir);
    double standard = SteadyRate(display, "--scene 1", dir);
    if (free > 4.0 * 1.5) {
        EXPECT_NEAR(paced, 4.0, 0.4) << "a target of 4 frames a second, on a machine that draws " << free;
    }
    EXPECT_LT(standard, 60.0 * 1.1) << "above the target of 60";
    std::cout << "[ NOTE ] the lobby draws " << free << " frames a second unpaced, " << standard
              << " at the target of 60, " << paced << " at 4\n";
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mw
