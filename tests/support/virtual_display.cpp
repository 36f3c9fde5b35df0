/*
 * Runs Xvfb as a child process, reads the display number it picks from a pipe, and stops it in the
 * destructor.
 */
#include "tests/support/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace mw::test {

namespace {
bool OnPath(const std::string& program) {
    std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
}  // namespace

bool VirtualDisplay::Available() { return OnPath("Xvfb") && OnPath("xdotool"); }

bool VirtualDisplay::Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1100x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a child that exits early gives end of file below, so Start
    // returns false without waiting out the poll.
    close(fds[1]);
    // The number comes down the pipe once the server takes connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    // Still -1 if Start was not called or fork failed; kill with -1 would signal every process it
    // may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace mw::test
