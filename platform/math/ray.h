/*
 * Holds an origin and a direction that the constructor normalizes, so the distance in GetPoint is
 * a true length.
 */
#pragma once
#include "platform/math/vector3.h"

namespace mw {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // unit length

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mw
