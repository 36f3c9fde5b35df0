/*
 * Checks the easing curves by properties that hold for whole groups of them and by known points on
 * single ones. The loops turn plain integers into Ease values, so they depend on the enum running
 * from zero without gaps and in a fixed order. The last test covers reading and writing an ease by
 * its name in JSON.
 */
#include <gtest/gtest.h>

#include "platform/core/load_context.h"
#include "platform/tween/easing.h"

namespace mw {
namespace {

// Taken from the name table, so a newly added ease is included in the loops as soon as it has a
// name.
constexpr int kEaseCount = static_cast<int>(Easing::names.size());

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << Easing::Name(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << Easing::Name(ease);
    }
}

TEST(EasingTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Most values follow by hand: OutQuad gives 1 - 0.5 * 0.5 = 0.75, InSine at 1/3 gives 1 -
    // cos(30°) = 0.133975, and InExpo gives 2^-5 = 0.03125. OutBounce first touches 1 at 1/2.75,
    // where its first arc ends. InBack is below zero because it pulls back before it moves
    // forward.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},  {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InSine, 1.0f / 3.0f, 0.133975f},
        {Ease::OutSine, 0.5f, 0.707107f}, {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutCirc, 0.5f, 0.866025f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(EasingTest, OutMirrorsInAndInOutIsSymmetric) {
    // From InSine on, the eases must come in groups of three: in, out, in-out. A new ease that
    // breaks this pattern would pair the wrong curves or step past the end.
    for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
        auto inEase = static_cast<Ease>(in), outEase = static_cast<Ease>(in + 1), inOut = static_cast<Ease>(in + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(outEase, t), 1.0f - Easing::Evaluate(inEase, 1.0f - t), 1e-5f)
                << Easing::Name(outEase) << " at " << t;
            EXPECT_NEAR(Easing::Evaluate(inOut, t), 1.0f - Easing::Evaluate(inOut, 1.0f - t), 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
    }
}

TEST(EasingTest, BackAndElasticOvershoot) {
    float highestBack = 0.0f, highestElastic = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        // Samples in steps of 0.01 and keeps the peak. These curves pass 1 before settling on it,
        // so code that uses an eased value cannot assume the range 0 to 1.
        highestBack = std::max(highestBack, Easing::Evaluate(Ease::OutBack, t));
        highestElastic = std::max(highestElastic, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_GT(highestBack, 1.05f);
    EXPECT_GT(highestElastic, 1.1f);
}

TEST(EasingTest, DataFilesNameTheEase) {
    LoadContext context("slow.json", nullptr);
    Ease ease = Ease::Linear;
    Serializer<Ease>::Read(ease, Json("InOutBack"), context);
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_EQ(Serializer<Ease>::Write(Ease::OutQuad), Json("OutQuad"));
    try {
        Serializer<Ease>::Read(ease, Json("OutWobble"), context);
        // FAIL returns from the test, so reaching this line is not mistaken for the expected
        // DataError.
        FAIL() << "an unknown ease was accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("slow.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("OutWobble"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace mw
