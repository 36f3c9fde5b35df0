#pragma once

namespace mw {

// Smooth 2D gradient noise in 0..1, the same field on every run.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace mw
