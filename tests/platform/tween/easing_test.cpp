/*
 * Checks the easing curves from several sides: both ends of every curve in the name table, five
 * sampled points for thirty of them, and the highest and lowest points of five that leave the
 * range from 0 to 1. The last test covers how a curve is read from data and written back by name.
 * The tests share no state, and Easing::Name labels a failed check so that the curve can be told
 * from the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/core/load_context.h"
#include "platform/tween/easing.h"

namespace mw {
namespace {

// The loop below casts 0 up to this count to Ease, so the enumerators have to run from 0 without
// gaps, in step with the name table.
constexpr int kEaseCount = static_cast<int>(Easing::names.size());

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        // The ends need care in the curves that only approach them: the plain InExpo formula
        // 2^(10(t - 1)) gives 0.000977 at 0, about a hundred times the tolerance.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << Easing::Name(ease);
    }
}

// Reference values worked out from the published closed forms of each curve (Back with
// s = 1.70158, 1.525 s for InOut; Elastic with period 0.3, 0.45 for InOut; the four-arc Bounce),
// each family in its own In, Out and InOut form. The sample times reach every arc of Bounce.
TEST(EasingTest, EveryCurveMatchesItsReferenceValues) {
    // The arcs of OutBounce meet at 1/2.75, 2/2.75 and 2.5/2.75, about 0.364, 0.727 and 0.909, so
    // these times reach its first three arcs. InBounce mirrors the time, and 1 - 0.04 = 0.96 lands
    // in the fourth.
    constexpr std::array<float, 5> kTimes = {0.04f, 0.2f, 0.45f, 0.7f, 0.9f};
    struct Case {
        Ease ease;
        std::array<float, 5> expected;
    };
    // The columns follow kTimes. InOutQuad, for example, is 2 * 0.2^2 = 0.08 at 0.2 and 1 - 2 *
    // 0.3^2 = 0.82 at 0.7.
    const Case cases[] = {
        {Ease::InSine, {0.001973f, 0.048943f, 0.239594f, 0.546010f, 0.843566f}},
        {Ease::OutSine, {0.062791f, 0.309017f, 0.649448f, 0.891007f, 0.987688f}},
        {Ease::InOutSine, {0.003943f, 0.095492f, 0.421783f, 0.793893f, 0.975528f}},
        {Ease::InQuad, {0.001600f, 0.040000f, 0.202500f, 0.490000f, 0.810000f}},
        {Ease::OutQuad, {0.078400f, 0.360000f, 0.697500f, 0.910000f, 0.990000f}},
        {Ease::InOutQuad, {0.003200f, 0.080000f, 0.405000f, 0.820000f, 0.980000f}},
        {Ease::InCubic, {0.0000640f, 0.008000f, 0.091125f, 0.343000f, 0.729000f}},
        {Ease::OutCubic, {0.115264f, 0.488000f, 0.833625f, 0.973000f, 0.999000f}},
        {Ease::InOutCubic, {0.000256f, 0.032000f, 0.364500f, 0.892000f, 0.996000f}},
        {Ease::InQuart, {0.0000026f, 0.001600f, 0.041006f, 0.240100f, 0.656100f}},
        {Ease::OutQuart, {0.150653f, 0.590400f, 0.908494f, 0.991900f, 0.999900f}},
        {Ease::InOutQuart, {0.0000205f, 0.012800f, 0.328050f, 0.935200f, 0.999200f}},
        {Ease::InQuint, {0.0000001f, 0.000320f, 0.018453f, 0.168070f, 0.590490f}},
        {Ease::OutQuint, {0.184627f, 0.672320f, 0.949672f, 0.997570f, 0.999990f}},
        {Ease::InOutQuint, {0.0000016f, 0.005120f, 0.295245f, 0.961120f, 0.999840f}},
        {Ease::InExpo, {0.001289f, 0.003906f, 0.022097f, 0.125000f, 0.500000f}},
        {Ease::OutExpo, {0.242142f, 0.750000f, 0.955806f, 0.992188f, 0.998047f}},
        {Ease::InOutExpo, {0.000850f, 0.007812f, 0.250000f, 0.968750f, 0.998047f}},
        {Ease::InCirc, {0.000800f, 0.020204f, 0.106971f, 0.285857f, 0.564110f}},
        {Ease::OutCirc, {0.280000f, 0.600000f, 0.835165f, 0.953939f, 0.994987f}},
        {Ease::InOutCirc, {0.001603f, 0.041742f, 0.282055f, 0.900000f, 0.989898f}},
        {Ease::InBack, {-0.002550f, -0.046451f, -0.098388f, 0.092868f, 0.591172f}},
        {Ease::OutBack, {0.177991f, 0.705802f, 1.065253f, 1.080200f, 1.014314f}},
        {Ease::InOutBack, {-0.007383f, -0.092556f, 0.259406f, 1.078833f, 1.037519f}},
        {Ease::InElastic, {0.000398f, -0.001953f, 0.011049f, 0.125000f, -0.250000f}},
        {Ease::OutElastic, {0.492894f, 1.125000f, 1.044194f, 1.003906f, 0.998047f}},
        {Ease::InOutElastic, {0.000817f, -0.003906f, 0.043412f, 0.976061f, 0.999661f}},
        {Ease::InBounce, {0.015400f, 0.060000f, 0.249844f, 0.319375f, 0.924375f}},
        {Ease::OutBounce, {0.012100f, 0.302500f, 0.818906f, 0.930625f, 0.988125f}},
        {Ease::InOutBounce, {0.003300f, 0.113750f, 0.462188f, 0.955000f, 0.970000f}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < kTimes.size(); ++i)
            EXPECT_NEAR(Easing::Evaluate(c.ease, kTimes[i]), c.expected[i], 1e-5f)
                << Easing::Name(c.ease) << " at " << kTimes[i];
    // Linear has no row in the table; it has to hand its input back.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
}

// s = 1.70158 is the overshoot of exactly 10 %; the in-out form keeps it with its 1.525 s.
TEST(EasingTest, BackOvershootsByTenPercentAndElasticRingsPastIt) {
    struct Case {
        Ease ease;
        float highest, lowest;
    };
    // Back dips by 4/27 * s^3 / (s + 1)^2, which is 0.1000 for s = 1.70158. With 1.525 s the
    // result is 0.2003, and the in-out form halves it to 0.10015.
    const Case cases[] = {
        {Ease::InBack, 1.0f, -0.1000041f},
        {Ease::OutBack, 1.1000041f, 0.0f},
        {Ease::InOutBack, 1.1001514f, -0.1001514f},
        {Ease::OutElastic, 1.3730980f, 0.0f},
        {Ease::InOutElastic, 1.1183479f, -0.1183479f},
    };
    for (const Case& c : cases) {
        // Starting from 0, the value at time 0, means a curve that stays at or above it reports a
        // lowest point of 0.
        float highest = 0.0f, lowest = 0.0f;
        // Both ends are included. A curve is flat around its peak, so a step of 0.00005 misses the
        // true extreme by far less than the tolerance.
        for (int i = 0; i <= 20000; ++i) {
            float value = Easing::Evaluate(c.ease, i / 20000.0f);
            highest = std::max(highest, value);
            lowest = std::min(lowest, value);
        }
        EXPECT_NEAR(highest, c.highest, 1e-4f) << Easing::Name(c.ease);
        EXPECT_NEAR(lowest, c.lowest, 1e-4f) << Easing::Name(c.ease);
    }
}

TEST(EasingTest, DataFilesNameTheEase) {
    LoadContext context("slow.json", nullptr);
    // Starts as a different ease, so the check after the read proves that the value was written.
    Ease ease = Ease::Linear;
    Serializer<Ease>::Read(ease, Json("InOutBack"), context);
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_EQ(Serializer<Ease>::Write(Ease::OutQuad), Json("OutQuad"));
    // Caught by hand because the message itself is checked: it has to name both the file and the
    // rejected ease.
    try {
        Serializer<Ease>::Read(ease, Json("OutWobble"), context);
        FAIL() << "an unknown ease was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("slow.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("OutWobble"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace mw
