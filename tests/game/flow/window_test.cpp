// A click delivered by a real X server (Xvfb) reaches a button of the level scene.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;

bool OnPath(const std::string& program) {
    std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// An Xvfb server on a free display number, stopped with the fixture.
class VirtualDisplay {
public:
    bool Start() {
        for (int number = 90 + getpid() % 50; number < 200; ++number) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            display_ = std::string(1, ':').append(std::to_string(number));
            pid_ = fork();
            if (pid_ == 0) {
                execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "1280x1100x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return false;
        }
        return false;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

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
    std::string report = dir + "/report.json", log = dir + "/game.log";
    // The game in a window on the virtual display, without a time limit: it runs until the script is
    // done with it. A loaded machine (the sanitizer build, tests side by side) may take seconds to map
    // the window: wait for it up to 30 s, as long as the game lives. Once it has drawn a while, xdotool
    // clicks the button's centre, scaled to the window's actual size; after a few more frames SIGTERM
    // ends the game as closing its window does, and it writes its report.
    // The X and GL drivers keep a few allocations to the end; they are not the game's leaks.
    std::string script = "export DISPLAY=" + display.display() +
                         "; unset SDL_VIDEODRIVER; export ASAN_OPTIONS=detect_leaks=0\n"
                         "'" MW_TEST_BIN_DIR "/monowheel' --scene 2 --save-dir '" + dir + "/save' --report '" +
                         report + "' >'" + log + "' 2>&1 &\n"
                         "game=$!\n"
                         "for i in $(seq 300); do kill -0 $game 2>/dev/null || break;"
                         " id=$(xdotool search --onlyvisible --name Monowheel 2>/dev/null | head -1);"
                         " [ -n \"$id\" ] && break; sleep 0.1; done\n"
                         "if [ -z \"$id\" ]; then echo 'no game window within 30 s'; kill $game; wait $game; exit 1; fi\n"
                         "sleep 1\n"
                         "eval $(xdotool getwindowgeometry --shell \"$id\")\n"
                         "xdotool mousemove $((X + " + std::to_string(buttonX) + " * WIDTH / " +
                         std::to_string(kScreenWidth) + ")) $((Y + " + std::to_string(buttonY) + " * HEIGHT / " +
                         std::to_string(kScreenHeight) + "))\n"
                         "sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1\n"
                         "sleep 2; kill -TERM $game; wait $game\n";
    std::ofstream(dir + "/click.sh") << script;
    int status = std::system(("sh '" + dir + "/click.sh'").c_str());
    auto gameLog = [&] {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << "\ngame log:\n" << gameLog();

    std::ifstream in(report);
    nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << "no report; game log:\n" << gameLog();
    EXPECT_NE(result["screens"].dump().find("SettingsScreen"), std::string::npos) << result.dump(2);
    EXPECT_EQ(result["errors"], 0) << gameLog();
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

// A window keeps to its target frame rate (60 unless set; Xvfb has no vsync) in the lobby, and
// --seconds counts the real clock there. A machine that draws the lobby slower than 60 frames a
// second shows the pacing at a target it can reach.
TEST(WindowTest, TheLobbyKeepsToTheTargetFrameRateForTheSecondsAsked) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    std::string dir = test::MakeTempDir("window-rate");
    auto rate = [](const nlohmann::json& report) {
        return report["frames"].get<double>() / report["real_time"].get<double>();
    };
    nlohmann::json free = RunInWindow(display, "--scene 1 --seconds 2 --exec \"framerate -1\"", dir);
    nlohmann::json paced = RunInWindow(display, "--scene 1 --seconds 3 --exec \"framerate 4\"", dir);
    nlohmann::json standard = RunInWindow(display, "--scene 1 --seconds 5", dir);
    ASSERT_FALSE(free.is_discarded() || paced.is_discarded() || standard.is_discarded()) << "game log in " << dir;
    EXPECT_NEAR(standard["real_time"].get<double>(), 5.0, 0.5);
    EXPECT_NEAR(paced["real_time"].get<double>(), 3.0, 0.5);
    if (rate(free) > 8.0) {  // pacing shows only on a machine that draws well above the target
        EXPECT_NEAR(rate(paced), 4.0, 0.4) << "a target of 4 frames a second";
    }
    EXPECT_LT(rate(standard), 66.0) << "above the target of 60 (as fast as it draws: " << rate(free) << ")";
    if (rate(free) > 70.0) {
        EXPECT_GT(rate(standard), 54.0) << "below the target of 60, though it draws " << rate(free) << " a second";
    } else {
        std::cout << "[ NOTE ] this machine draws the lobby at " << rate(free) << " frames a second, under 60\n";
    }
    EXPECT_EQ(standard["errors"], 0);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mw
