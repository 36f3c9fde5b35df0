/*
 * Checks the small helpers for numbers, vectors, callbacks, layer masks and the object hierarchy,
 * mostly through tables of inputs with their expected results. The smoothing function gets the
 * closest look: its result is compared with a numerical integration of the same motion, with
 * worked values, and across frame rates. Only the mask and hierarchy test builds an engine, since
 * it needs a scene to hold its objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/action_extentions.h"
#include "common/mask_extentions.h"
#include "common/math_extentions.h"
#include "common/other_extentions.h"
#include "common/transform_extensions.h"
#include "common/vector_extentions.h"
#include "platform/core/engine.h"

namespace mw {
namespace {

TEST(MathExtentions, RepeatOnIntegersWrapsIntoTheInclusiveRange) {
    struct Case { int value, min, max, expected; };
    // The range 5..9 holds five values, so 10 wraps to 5, 12 to 7 and 4 to 9. The last case is a
    // range of a single value, where the only possible result is that value.
    const Case cases[] = {{10, 5, 9, 5}, {9, 5, 9, 9}, {4, 5, 9, 9}, {12, 5, 9, 7}, {0, 0, 9, 0}, {-1, 0, 9, 9}, {5, 5, 5, 5}};
    for (const Case& c : cases) EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathExtentions, RepeatOnFloatsWrapsUpToBelowTheMaximum) {
    struct Case { float value, min, max, expected; };
    // Here the maximum itself wraps, as the width is max - min: 360 becomes 0, and 2.5 in the
    // range from 1 to 2 drops by one width to 1.5.
    const Case cases[] = {{370, 0, 360, 10}, {360, 0, 360, 0}, {-10, 0, 360, 350}, {2.5f, 1, 2, 1.5f}, {1, 1, 2, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathExtentions, ToIntRoundsHalvesToEven) {
    struct Case { float value; int expected; };
    // The halves tell this rounding from the kind that goes away from zero, which would turn 0.5
    // into 1 and 2.5 into 3.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) EXPECT_EQ(MathExtentions::ToInt(c.value), c.expected) << c.value;
}

TEST(MathExtentions, ClampAndAbsClamp) {
    EXPECT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    EXPECT_EQ(MathExtentions::Clamp(5.0f, 1.0f, 3.0f), 3.0f);
    // The sign goes first and the clamp follows: -5 becomes 5 and then 3, while 0.2 is raised to
    // the lower bound of 1. Without bounds the upper limit is 1.
    EXPECT_EQ(MathExtentions::AbsClamp(-0.4f), 0.4f);
    EXPECT_EQ(MathExtentions::AbsClamp(-3.0f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(0.2f, 1.0f, 3.0f), 1.0f);
}

// A follower pulled towards its target at speed × distance, the target moving in a straight line
// from old to current within the time: integrated in small Runge-Kutta steps, independently of the
// closed form under test.
Vector3 IntegratedFollower(Vector3 current, Vector3 targetOld, Vector3 targetNow, float time, float speed) {
    const int steps = 2000;
    const double h = static_cast<double>(time) / steps;
    // Divides by time, so a time of zero can't go through this integration; the test checks that
    // case on its own.
    auto target = [&](double at, int axis) { return targetOld[axis] + (targetNow[axis] - targetOld[axis]) * at / time; };
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        double x = current[axis];
        auto pull = [&](double at, double position) { return speed * (target(at, axis) - position); };
        for (int i = 0; i < steps; ++i) {
            double at = i * h;
            double k1 = pull(at, x), k2 = pull(at + h / 2, x + h / 2 * k1);
            double k3 = pull(at + h / 2, x + h / 2 * k2), k4 = pull(at + h, x + h * k3);
            x += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        result[axis] = static_cast<float>(x);
    }
    return result;
}

TEST(VectorExtentions, SuperSmoothLerpIsTheFollowerOfATargetMovingInAStraightLine) {
    struct Case {
        Vector3 current, targetOld, targetNow;
        float time, speed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.1f, 5.0f},
        {{3, -1, 2}, {0, 0, 0}, {-2, 4, 1}, 0.02f, 12.0f},    // one short frame
        {{0, 5, 0}, {1, 1, 1}, {1, 1, 1}, 0.5f, 3.0f},        // a still target
        {{-4, 0, 8}, {10, 0, -10}, {0, 2, 0}, 2.0f, 8.0f},    // caught up long before the end
    };
    for (const Case& c : cases) {
        Vector3 got = VectorExtentions::SuperSmoothLerp(c.current, c.targetOld, c.targetNow, c.time, c.speed);
        Vector3 expected = IntegratedFollower(c.current, c.targetOld, c.targetNow, c.time, c.speed);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(got[axis], expected[axis], 1e-4f) << "time " << c.time << ", speed " << c.speed << ", axis " << axis;
    }
    // A still target 4 m away, k = 0.5: the gap shrinks to e^-0.5 of itself.
    EXPECT_NEAR(VectorExtentions::SuperSmoothLerp({0, 0, 0}, {4, 0, 0}, {4, 0, 0}, 0.1f, 5.0f).x, 1.5738774f, 1e-5f);
    // With no time passed the follower stays put, even though the target has jumped by 5.
    EXPECT_TRUE(VectorExtentions::SuperSmoothLerp({1, 2, 3}, {0, 0, 0}, {5, 0, 0}, 0.0f, 5.0f) == Vector3(1, 2, 3));
    EXPECT_TRUE(VectorExtentions::ZeroHeight({1, 2, 3}) == Vector3(1, 0, 3));
}

// Called once a frame behind a target at 3 m/s, the follower ends up at the same place whatever the
// frame rate: x(t) = v t - v / s (1 - e^(-s t)) for a follower starting on the target, which settles
// v / s = 0.6 m behind it.
TEST(VectorExtentions, SuperSmoothLerpGivesTheSameFollowAtEveryFrameRate) {
    const float speed = 5.0f, velocity = 3.0f;
    struct Case {
        float seconds, expected;
    };
    // After 1 s: 3 - 0.6 (1 - e^-5) = 2.404043. After 4 s the exponential is negligible, which
    // leaves 12 - 0.6 = 11.4.
    const Case cases[] = {{1.0f, 2.404043f}, {4.0f, 11.4f}};
    for (int fps : {24, 60, 144}) {
        for (const Case& c : cases) {
            Vector3 follower{0, 0, 0};
            const int frames = static_cast<int>(std::lround(c.seconds * fps));
            const float dt = 1.0f / fps;
            for (int i = 0; i < frames; ++i) {
                // Both ends come from the frame index, so one frame's targetNow is exactly the
                // next one's targetOld and no gap opens in the target's path.
                Vector3 targetOld{velocity * dt * i, 0, 0}, targetNow{velocity * dt * (i + 1), 0, 0};
                follower = VectorExtentions::SuperSmoothLerp(follower, targetOld, targetNow, dt, speed);
            }
            EXPECT_NEAR(follower.x, c.expected, 1e-3f) << fps << " fps, " << c.seconds << " s";
        }
    }
}

TEST(ActionExtentions, SafeInvokeSkipsAnUnsetCallback) {
    std::function<void(int)> none;
    // Calling an empty std::function directly would throw std::bad_function_call and fail the test
    // here.
    ActionExtentions::SafeInvoke(none, 1);
    int got = 0;
    std::function<void(int, int)> set = [&](int a, int b) { got = a + b; };
    ActionExtentions::SafeInvoke(set, 2, 3);
    EXPECT_EQ(got, 5);
}

TEST(Extentions, MaskLayerAndHierarchyHelpers) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // Bits 1 and 3 are set in 0b1010: the second argument is a bit index, not a mask.
    EXPECT_TRUE(MaskExtentions::LayerInMask(LayerMask(0b1010), 3));
    EXPECT_FALSE(MaskExtentions::LayerInMask(LayerMask(0b1010), 2));
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", root->transform());
    GameObject* leaf = scene.CreateObject("Leaf", child->transform());
    // Checked on the leaf, two levels down, to show that the call goes past direct children.
    OtherExtentions::SetLayerRecursively(root, 9);
    EXPECT_EQ(leaf->layer(), 9);
    EXPECT_TRUE(TransformExtensions::CheckParent(leaf->transform(), root->transform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(leaf->transform(), leaf->transform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(root->transform(), leaf->transform()));
    TransformExtensions::SetGlobalY(leaf->transform(), 4.0f);
    EXPECT_FLOAT_EQ(leaf->transform()->position().y, 4.0f);
}

}  // namespace
}  // namespace mw
