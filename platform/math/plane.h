#pragma once
#include "platform/math/ray.h"

namespace mw {

// The points p with Dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 normal_, float distance_);
    Plane(Vector3 normal_, Vector3 point);
    Plane(Vector3 a, Vector3 b, Vector3 c);

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    // The distance along the ray to the plane; false when parallel or behind.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace mw
