/*
 * Builds a Bullet sphere and finds closest points on it, using one world radius for both so that
 * queries match the collision shape.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace mw {

MW_REGISTER_TYPE(SphereCollider);

float SphereCollider::ScaledRadius(float radius, Vector3 s) {
    // A sphere cannot stretch, so the largest absolute axis scale wins: radius 0.5 at scale (1,
    // -3, 2) gives 1.5.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 lossyScale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius, lossyScale));
}

bool SphereCollider::ClosestPointWorld(Vector3 position, Vector3& out) const {
    Vector3 middle = transform()->TransformPoint(center);
    float r = ScaledRadius(radius, transform()->lossyScale());
    Vector3 offset = position - middle;
    out = offset.sqrMagnitude() <= r * r ? position : middle + offset.normalized() * r;
    return true;
}

}  // namespace mw
