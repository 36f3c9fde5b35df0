/*
 * Constructs planes with a normalized normal and intersects them with rays.
 */
#include "platform/math/plane.h"

namespace mw {

// The distance is stored as given, so it must already refer to the unit normal.
Plane::Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

Plane::Plane(Vector3 normal_, Vector3 point) : normal(normal_.normalized()) {
    // Makes the point satisfy the plane equation: normal up through (0, 3, 0) gives -3.
    distance = -Vector3::Dot(normal, point);
}

// The order of the points picks the side: swapping b and c flips the normal.
Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : normal(Vector3::Cross(b - a, c - a).normalized()) {
    distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    // Parallel rays leave before the division.
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // A plane behind the origin returns false but still leaves its negative value in enter.
    return enter > 0.0f;
}

}  // namespace mw
