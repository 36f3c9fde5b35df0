#include "common/vector_extentions.h"

#include <cmath>

namespace mw {

Vector3 VectorExtentions::SuperSmoothLerp(Vector3 currentPos, Vector3 targetOldPos, Vector3 targetCurrentPos,
                                          float time, float speed) {
    float k = time * speed;
    if (k == 0.0f) return currentPos;  // no time has passed: stay where we are
    Vector3 f = (targetCurrentPos - targetOldPos) / k;
    return targetCurrentPos - f + (currentPos - targetOldPos + f) * std::exp(-k);
}

}  // namespace mw
