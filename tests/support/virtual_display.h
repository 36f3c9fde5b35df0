#pragma once
#include <sys/types.h>

#include <string>

namespace mw::test {

// An Xvfb server on a display number it finds free itself (tests side by side each get their own),
// stopped with the object.
class VirtualDisplay {
public:
    // Xvfb and xdotool are both on the PATH.
    static bool Available();
    bool Start();
    ~VirtualDisplay();
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace mw::test
