/*
 * Checks the small math, vector, callback, mask and hierarchy helpers, mostly with tables of
 * inputs and expected results that include the edges of each range. Only the last test builds an
 * engine, because its objects need a scene to live in.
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
    // Both ends belong to the range, so 5 to 9 holds five values: 10 wraps to 5, 12 to 7, and 4
    // goes back to 9. A range of one value gives that value.
    const Case cases[] = {{10, 5, 9, 5}, {9, 5, 9, 9}, {4, 5, 9, 9}, {12, 5, 9, 7}, {0, 0, 9, 0}, {-1, 0, 9, 9}, {5, 5, 5, 5}};
    for (const Case& c : cases) EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathExtentions, RepeatOnFloatsWrapsUpToBelowTheMaximum) {
    struct Case { float value, min, max, expected; };
    // Here the maximum is left out: 360 becomes 0, and -10 becomes 350. With a minimum of 1 and a
    // length of 1, 2.5 lands on 1.5.
    const Case cases[] = {{370, 0, 360, 10}, {360, 0, 360, 0}, {-10, 0, 360, 350}, {2.5f, 1, 2, 1.5f}, {1, 1, 2, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathExtentions, ToIntRoundsHalvesToEven) {
    struct Case { float value; int expected; };
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2; other values go to the
    // nearest integer.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) EXPECT_EQ(MathExtentions::ToInt(c.value), c.expected) << c.value;
}

TEST(MathExtentions, ClampAndAbsClamp) {
    EXPECT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    EXPECT_EQ(MathExtentions::Clamp(5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-0.4f), 0.4f);
    EXPECT_EQ(MathExtentions::AbsClamp(-3.0f), 1.0f);
    // The sign is dropped before the clamp: -5 becomes 5 and then 3. Clamping first would give 1.
    EXPECT_EQ(MathExtentions::AbsClamp(-5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(0.2f, 1.0f, 3.0f), 1.0f);
}

TEST(VectorExtentions, SuperSmoothLerpFollowsTheFormula) {
    Vector3 current{0, 0, 0}, oldTarget{1, 0, 0}, target{2, 0, 0};
    float time = 0.1f, speed = 5.0f;
    // k is 0.5 and f is (2 - 1) / 0.5 = 2 along x, so the expected value is 2 - 2 + (0 - 1 + 2) *
    // exp(-0.5), about 0.607.
    float k = time * speed;
    Vector3 f = (target - oldTarget) / k;
    Vector3 expected = target - f + (current - oldTarget + f) * std::exp(-k);
    Vector3 got = VectorExtentions::SuperSmoothLerp(current, oldTarget, target, time, speed);
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    // A still target is approached without overshoot; no time leaves the follower in place.
    Vector3 still = VectorExtentions::SuperSmoothLerp({0, 0, 0}, {4, 0, 0}, {4, 0, 0}, 0.1f, 5.0f);
    // With both targets at 4 the f term is zero, leaving 4 - 4 * exp(-0.5), about 1.574.
    EXPECT_NEAR(still.x, 4.0f * (1.0f - std::exp(-0.5f)), 1e-5f);
    // Zero time makes k zero, and the formula would divide by it, so this case has to return the
    // current position unchanged.
    EXPECT_TRUE(VectorExtentions::SuperSmoothLerp({1, 2, 3}, {0, 0, 0}, {5, 0, 0}, 0.0f, 5.0f) == Vector3(1, 2, 3));
    EXPECT_TRUE(VectorExtentions::ZeroHeight({1, 2, 3}) == Vector3(1, 0, 3));
}

TEST(ActionExtentions, SafeInvokeSkipsAnUnsetCallback) {
    std::function<void(int)> none;
    // Calling an empty std::function throws std::bad_function_call, so getting past this line is
    // the check.
    ActionExtentions::SafeInvoke(none, 1);
    int got = 0;
    std::function<void(int, int)> set = [&](int a, int b) { got = a + b; };
    ActionExtentions::SafeInvoke(set, 2, 3);
    EXPECT_EQ(got, 5);
}

TEST(Extentions, MaskLayerAndHierarchyHelpers) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // 0b1010 has bits 1 and 3 set, so layer 3 is in the mask and layer 2 is not.
    EXPECT_TRUE(MaskExtentions::LayerInMask(LayerMask(0b1010), 3));
    EXPECT_FALSE(MaskExtentions::LayerInMask(LayerMask(0b1010), 2));
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", root->transform());
    GameObject* leaf = scene.CreateObject("Leaf", child->transform());
    OtherExtentions::SetLayerRecursively(root, 9);
    // The leaf is two levels below the root, which shows that the layer goes past the direct
    // children.
    EXPECT_EQ(leaf->layer(), 9);
    // The possible descendant comes first. A grandparent counts as a parent, but a transform is
    // not its own parent, and the relation does not hold in reverse.
    EXPECT_TRUE(TransformExtensions::CheckParent(leaf->transform(), root->transform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(leaf->transform(), leaf->transform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(root->transform(), leaf->transform()));
    TransformExtensions::SetGlobalY(leaf->transform(), 4.0f);
    EXPECT_FLOAT_EQ(leaf->transform()->position().y, 4.0f);
}

}  // namespace
}  // namespace mw
