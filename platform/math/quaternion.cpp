/*
 * Makes rotations from angles, axes, bases and directions, turns them back into angles, and blends
 * between them. The formulas expect unit quaternions, so results that may drift from unit length
 * are normalized. Since q and -q are the same rotation, Angle and the blends look at the sign of
 * the dot product. Slerp and RotateTowards both end in SlerpUnclamped.
 */
#include "platform/math/quaternion.h"

namespace mw {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A zero axis gives no direction to turn about, so the result is no rotation.
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first: z, then x, then y. eulerAngles assumes this order, so the
    // two must change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix m[row][col] with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a large component to take the root of, which keeps the divisor s away from
    // zero. A half turn about x has the diagonal 1, -1, -1: the trace is -1, s is 4 and x is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is zero or parallel to forward, the cross product gives no right axis, so the direct
    // turn from the z axis is used.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // Up is rebuilt from the other two axes, because the given one need not be perpendicular to
    // forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float dot = Vector3::Dot(a, b);
    // For opposite directions both the cross product and 1 + dot vanish. A half turn about a
    // perpendicular axis does it; up serves when from lies along x.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing halves the angle without trigonometry: perpendicular inputs give w = 1 /
    // sqrt(2), a turn of 90 degrees.
    return Quaternion{c.x, c.y, c.z, 1.0f + dot}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal and give exactly 0, which
    // RotateTowards tests for.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    // Flipping the sign keeps the rotation but makes the blend take the shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sinTheta is close to zero, so a normalized straight blend
    // replaces the division.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta, wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3; the cap at 1 prevents
    // overshooting.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // Without a turn the axis is undefined, so x stands in for it.
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

static float WrapDegrees(float radians) {
    float d = radians * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to 360 here,
    // which the next line turns into 0.
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

Vector3 Quaternion::eulerAngles() const {
    Vector3 r = *this * Vector3::right(), u = *this * Vector3::up(), f = *this * Vector3::forward();
    // Rotation matrix elements m[row][col] with columns r, u, f; R = Ry * Rx * Rz.
    float m12 = f.y;
    float ax = std::asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
    float ay, az;
    if (Mathf::Abs(m12) < 0.99999f) {
        ay = std::atan2(f.x, f.z);
        az = std::atan2(r.y, u.y);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line, so the whole turn is
        // given to y.
        ay = std::atan2(-r.z, r.x);
        az = 0.0f;
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace mw
