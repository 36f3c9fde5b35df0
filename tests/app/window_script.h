#pragma once
#include <string>

#include "tests/support/virtual_display.h"

namespace mw::test {

// What a window run of the game did: whether every step passed, the shell script and the game's output.
struct WindowRun {
    bool passed = false;
    std::string script;
    std::string log;
};

// Starts build/bin/monowheel in a window on the display with the arguments and, once the window shows
// frames, runs the steps: shell lines, which end the game themselves (closing the window, a SIGTERM).
// The game's --script runs scriptLines, then logs "frame" every 0.1 s of its clock, just before a
// frame, so each step can wait for frames; a loaded machine only runs slower. The steps may use:
//   $game             the game's process id
//   frames            the count of frames logged so far
//   after N           waits (up to 30 s, while the game lives) for the count to pass N
//   next K STEP       waits for K + 1 frames more, or fails the script naming STEP
//   fail MESSAGE      ends the game and the script with the message
//   X Y WIDTH HEIGHT  the window's geometry
//   at PX PY          moves the pointer to the game's pixel (PX, PY) from the bottom-left of its
//                     540 x 960 screen, scaled to the window
// The files go in dir: the script, its ticks and the game's log.
WindowRun RunGameInWindow(const VirtualDisplay& display, const std::string& dir, const std::string& arguments,
                          const std::string& steps, const std::string& scriptLines = "");

}  // namespace mw::test
