#pragma once
#include <string>

namespace mw {

// How the executable or a test wants the drawing surface.
struct RenderConfig {
    int width = 1280;  // pixels
    int height = 720;
    bool headless = false;  // no window on screen: SDL's offscreen driver
    bool vsync = true;
    std::string title = "Monowheel";
};

}  // namespace mw
