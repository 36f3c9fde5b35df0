#pragma once

namespace mw {

// The size of the drawing surface in pixels (1280 x 720 until a window says otherwise).
class Screen {
public:
    static int width();
    static int height();
};

}  // namespace mw
