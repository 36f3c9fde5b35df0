/*
 * Writes a tick script for the game and a shell script that drives it, runs the shell script to
 * its end and returns its verdict with the game's log. The two processes meet in that log: the
 * game adds a line per tick, and the shell helpers count those lines to know how far it got.
 */
#include "tests/app/window_script.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/app/run_helper.h"

namespace mw::test {

WindowRun RunGameInWindow(const VirtualDisplay& display, const std::string& dir, const std::string& arguments,
                          const std::string& steps, const std::string& scriptLines) {
    std::string ticks = dir + "/ticks.txt", log = dir + "/game.log";
    std::ofstream ticksFile(ticks);
    ticksFile << scriptLines;
    // Covers 300 s of the game's clock; past that no frame is logged and after can only time out.
    for (int tenth = 1; tenth <= 3000; ++tenth) ticksFile << tenth / 10.0 << " log frame\n";
    ticksFile.close();
    WindowRun run;
    // The steps come last, so the status of their last command is the script's unless something
    // exits first. In a 270 x 480 window, at 270 480 moves to (X + 135, Y + 240).
    run.script = "export DISPLAY=" + display.display() + "; unset SDL_VIDEODRIVER\n"
                 "'" MW_TEST_BIN_DIR "/monowheel' " + arguments + " --script '" + ticks + "' >'" + log +
                 "' 2>&1 &\n"
                 "game=$!\n"
                 "frames() { grep -c '^frame$' '" + log + "'; }\n"
                 "after() { for i in $(seq 600); do kill -0 $game 2>/dev/null || return 1;"
                 " [ \"$(frames)\" -gt \"$1\" ] && return 0; sleep 0.05; done; return 1; }\n"
                 "fail() { echo \"$1\"; kill $game; wait $game; exit 1; }\n"
                 "next() { n=$(frames); after $((n + ${1:-0})) || fail \"no frame at step $2\"; }\n"
                 "for i in $(seq 300); do kill -0 $game 2>/dev/null || break;"
                 " id=$(xdotool search --onlyvisible --name Monowheel 2>/dev/null | head -1);"
                 " [ -n \"$id\" ] && break; sleep 0.1; done\n"
                 "[ -n \"$id\" ] || fail 'no game window within 30 s'\n"
                 "after 4 || fail 'no frames in the window'\n"
                 "eval $(xdotool getwindowgeometry --shell \"$id\")\n"
                 "at() { xdotool mousemove $((X + $1 * WIDTH / 540)) $((Y + (960 - $2) * HEIGHT / 960)); }\n" +
                 steps;
    std::ofstream(dir + "/window.sh") << run.script;
    int status = std::system(("sh '" + dir + "/window.sh'").c_str());
    // A shell ended by a signal has no exit status and counts as failed.
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.log = ReadFile(log);
    return run;
}

}  // namespace mw::test
