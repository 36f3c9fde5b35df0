/*
 * Interpolates, clamps, measures and projects vectors passed by value, building on the struct's
 * inline arithmetic. The interpolators hold t to 0..1 except LerpUnclamped, which Lerp calls after
 * clamping. Near-zero lengths are caught before a division, so those inputs give a defined result
 * instead of NaN.
 */
#include "platform/math/vector3.h"

namespace mw {

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude(), lengthB = b.magnitude();
    // A near-zero vector has no direction to turn, so the blend becomes a straight line.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    Vector3 dirA = a / lengthA, dirB = b / lengthB;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of dirB at right angles to dirA, so the cosine and sine weights swing dirA through
    // theta in their common plane.
    Vector3 relative = (dirB - dirA * dot).normalized();
    Vector3 direction = dirA * std::cos(theta) + relative * std::sin(theta);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // The zero test keeps the division below valid even for a negative maxDelta; the other test
    // ends the last step exactly on target.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    return sqr > maxLength * maxLength ? v / std::sqrt(sqr) * maxLength : v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product tells the turning side: forward to right about up gives +90.
    float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
    return Angle(from, to) * sign;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

// A near-zero normal projects to zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal: (1, -1, 0) against (0, 1, 0) has dot -1 and leaves as (1, 1, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    Vector3 result;
    float maxAxis = maxSpeed;
    // Each axis is damped on its own, with its own slot of velocity.
    for (int i = 0; i < 3; ++i)
        result[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxAxis);
    return result;
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace mw
