/*
 * Checks rotations and transform matrices mostly by what they do to known vectors, not by their
 * stored components. Rotation tests turn axes and compare the result within a tolerance, or
 * compare two quaternions directly. Matrix tests send points through a transform and back, and
 * hold the direct inverse-point path to the same bits as building the full inverse first.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "platform/math/matrix4x4.h"

namespace mw {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The order shows in the result: with y first, forward would go to right, which the x turn
    // leaves alone, so the answer would be right instead of down.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // x turns forward to down, then y turns down to down.
    ExpectNear(q * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    Quaternion zx = Quaternion::Euler(0, 0, 90);
    // z takes right to up, then x takes up to forward. With x first, right would stay put and then
    // end at up.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Quaternion::Euler(90, 0, 0) * (zx * Vector3::right()));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 5, 0}, {45, 270, 180}, {0, 0, 0}, {80, 123, 321}};
    for (Vector3 euler : cases) {
        Quaternion q = Quaternion::Euler(euler);
        // Rotations are compared, not angles, because different angles can name the same turn: 350
        // and -10 degrees are one pitch.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_TRUE(q == back) << euler << " -> " << q.eulerAngles();
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsZAlongForward) {
    Vector3 dir = Vector3(1, 2, 3).normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir);
    // A right axis that stays level means the rotation adds no roll.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Looking straight up leaves world up parallel to forward, so it cannot settle the roll; only
    // the forward axis is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, AngleAndRotateTowards) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    // The step of 120 degrees exceeds the 90 between the two, so the turn must stop at b and not
    // overshoot.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f) == b);
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Matrix4x4, TrsInverseRoundTrip) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, 70), {2, 3, 4});
    Vector3 p{0.5f, -1.0f, 2.0f};
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    ExpectNear(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), Vector3::one()).MultiplyPoint3x4({0, 0, 0}), {1, 2, 3});
}

// Bit for bit, signs of zero included: transforms rely on it for results that do not move.
TEST(Matrix4x4, InverseMultiplyPointMatchesTheFullInverse) {
    // Zero x scale flattens space onto a plane, so no true inverse exists; both paths must still
    // give the same answer for it.
    Matrix4x4 singular = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {0, 1, 1});
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, 70), {2, 3, 4}),
        Matrix4x4::TRS({-0.7f, 0.35f, 1.2f}, Quaternion::Euler(0, 0, 0), Vector3::one()),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, -1}),
        Matrix4x4::TRS({5, -3, 8}, Quaternion::Euler(33, 0, 0), Vector3::one()) *
            Matrix4x4::TRS({0.8f, -0.1f, 1.4f}, Quaternion::Euler(0, 12, 0), Vector3::one()),
        Matrix4x4::Perspective(60, 0.5625f, 0.1f, 100.0f),
        singular,
    };
    const Vector3 points[] = {{0.5f, -1.0f, 2.0f}, {0, 0, 0}, {-0.0f, 0, -0.0f}, {1e4f, -3e3f, 0.25f}};
    // Comparing floats would call 0 and -0 equal, and NaN unequal to itself. Comparing their bit
    // patterns avoids both.
    auto bits = [](Vector3 v) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                       std::bit_cast<uint32_t>(v.z)};
    };
    for (const Matrix4x4& m : cases)
        for (Vector3 p : points) EXPECT_EQ(bits(m.InverseMultiplyPoint3x4(p)), bits(m.inverse().MultiplyPoint3x4(p)));
}

}  // namespace
}  // namespace mw
