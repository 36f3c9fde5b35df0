#pragma once

namespace mw {

// Application-wide display options.
class Application {
public:
    // Frames per second the window aims for; -1 (the default) leaves it to vsync.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace mw
