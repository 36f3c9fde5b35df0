#pragma once
#include "platform/math/vector3.h"

namespace mw {

struct VectorExtentions {
    static Vector3 ZeroHeight(Vector3 vector) { return {vector.x, 0.0f, vector.z}; }
    // Follows a moving target without lag: k = time * speed, f = (targetCurrentPos - targetOldPos) / k,
    // result = targetCurrentPos - f + (currentPos - targetOldPos + f) * e^-k.
    static Vector3 SuperSmoothLerp(Vector3 currentPos, Vector3 targetOldPos, Vector3 targetCurrentPos, float time,
                                   float speed);
};

}  // namespace mw
