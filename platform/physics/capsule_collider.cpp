/*
 * Turns radius, height and direction into a Bullet capsule and finds nearest points on it, both
 * from the same world-scaled sizes.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace mw {

MW_REGISTER_TYPE(CapsuleCollider);

void CapsuleCollider::ScaledSize(Vector3 s, float& radiusOut, float& halfSegment) const {
    int a = axis();
    // The larger cross scale keeps the caps round: radius 0.5, height 2 along y and scale (1, 3,
    // 2) give radius 1 and half segment 2. A capsule too short for its caps becomes a sphere.
    float across = std::max(std::fabs(s[(a + 1) % 3]), std::fabs(s[(a + 2) % 3]));
    radiusOut = radius * across;
    halfSegment = std::max(0.0f, height * std::fabs(s[a]) * 0.5f - radiusOut);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 lossyScale) const {
    float r, half;
    ScaledSize(lossyScale, r, half);
    switch (axis()) {
        // Bullet's capsule height leaves out the caps, so it gets only the segment length.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default: return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

bool CapsuleCollider::ClosestPointWorld(Vector3 position, Vector3& out) const {
    float r, half;
    ScaledSize(transform()->lossyScale(), r, half);
    Vector3 direction;
    direction[axis()] = 1.0f;
    Vector3 middle = transform()->TransformPoint(center);
    Vector3 along = transform()->TransformDirection(direction);
    float t = std::clamp(Vector3::Dot(position - middle, along), -half, half);
    Vector3 nearest = middle + along * t;
    Vector3 offset = position - nearest;
    // An inside point returns here, before a zero offset could be normalized.
    out = offset.sqrMagnitude() <= r * r ? position : nearest + offset.normalized() * r;
    return true;
}

}  // namespace mw
