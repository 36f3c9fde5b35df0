#pragma once
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace mw {

// One segment of the physics debug drawing.
struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

}  // namespace mw
