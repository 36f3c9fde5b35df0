/*
 * Builds a Bullet box from size and world scale, and answers nearest-point queries by clamping in
 * the collider's local space.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace mw {

MW_REGISTER_TYPE(BoxCollider);

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 lossyScale) const {
    Vector3 half = Vector3::Scale(size, lossyScale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

bool BoxCollider::ClosestPointWorld(Vector3 position, Vector3& out) const {
    Vector3 local = transform()->InverseTransformPoint(position) - center;
    Vector3 half = size * 0.5f;
    // The absolute values keep each lower bound under its upper one, as std::clamp requires; with
    // size.x = 2, local x = 3 becomes 1.
    for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -std::fabs(half[i]), std::fabs(half[i]));
    out = transform()->TransformPoint(local + center);
    return true;
}

}  // namespace mw
