/*
 * Length, interpolation and angle functions for Vector2. Several share magnitude() or
 * sqrMagnitude(), and short or zero vectors are handled before any division by length.
 */
#include "platform/math/vector2.h"

#include "platform/math/mathf.h"

namespace mw {

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Vectors no longer than 1e-5 become zero, so callers must not assume a unit result.
    return m > 1e-5f ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 delta = target - current;
    float distance = delta.magnitude();
    // The zero test matters for a negative maxDelta, where the first test fails and the division
    // would be 0 / 0.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares saves the root for vectors already short enough.
    return sqr > maxLength * maxLength ? v / std::sqrt(sqr) * maxLength : v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product is positive for a counter-clockwise turn: right to up gives +90.
    // Opposite vectors give +180.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << "(" << v.x << ", " << v.y << ")"; }

}  // namespace mw
