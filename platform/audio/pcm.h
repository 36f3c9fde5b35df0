#pragma once
#include <cmath>
#include <cstdint>

namespace mw {

// A sample in -1..1 as 16-bit PCM, clamped; a NaN or infinity is silence.
inline int16_t ToPcm16(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::lrint(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f));
}

}  // namespace mw
