/*
 * Checks curve values between, at and beyond the keys, with NaN and infinite times among the
 * inputs.
 */
#include "platform/math/animation_curve.h"

#include <limits>

#include <gtest/gtest.h>

namespace mw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, AnyTimeHasAnAnswerWithinTheKeys) {
    // A torque curve: 0.4 at 0 rpm, 1 at 3000, 0.6 at 6000.
    AnimationCurve curve({{0, 0.4f, 0, 0}, {3000, 1.0f, 0, 0}, {6000, 0.6f, 0, 0}});
    struct Case {
        float time;
        float value;
    };
    // Times past either end, infinities included, take the end key's value, and NaN takes the
    // first key's. At 1500, halfway from 0.4 to 1, the expected value is (0.4 + 1) / 2 = 0.7.
    const Case cases[] = {
        {kNaN, 0.4f},       {-kInfinity, 0.4f}, {-1.0f, 0.4f},  {0.0f, 0.4f},
        {3000.0f, 1.0f},    {6000.0f, 0.6f},    {1e30f, 0.6f},  {kInfinity, 0.6f},
        {1500.0f, 0.7f},  // flat tangents: the Hermite midpoint is the mean of the ends
        {std::numeric_limits<float>::denorm_min(), 0.4f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAnswerEveryTime) {
    AnimationCurve empty;
    // Both tangents are 1, yet time 3 must give 5 and not 6: a slope is not carried past its key.
    AnimationCurve single({{2, 5, 1, 1}});
    for (float time : {kNaN, -kInfinity, 0.0f, 2.0f, 3.0f, kInfinity}) {
        EXPECT_EQ(empty.Evaluate(time), 0.0f) << time;
        EXPECT_EQ(single.Evaluate(time), 5.0f) << time;
    }
}

TEST(AnimationCurve, LinearCurveFollowsItsLine) {
    // From (0, 0) to (2, 10) the slope is 5, so time 0.5 gives 2.5.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    for (float time : {0.25f, 0.5f, 1.0f, 1.9f}) EXPECT_NEAR(line.Evaluate(time), 5.0f * time, 1e-4f) << time;
}

}  // namespace
}  // namespace mw
