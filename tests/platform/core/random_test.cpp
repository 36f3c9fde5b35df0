/*
 * Checks that seeded random numbers repeat and stay within their ranges, and that the noise field
 * is bounded, smooth and independent of the seed. Creating an Engine seeds the shared random
 * state, which InitState can set back to the same start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/perlin_noise.h"
#include "platform/core/random.h"

namespace mw {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 42, MW_TEST_ASSET_DIR}};
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
    // Returns to the seed given to the engine, so the same 20 numbers must come again.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), first[i]);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // For ints the upper bound is excluded, leaving 3, 4, 5 and 6, the four values counted
        // below. The float version may reach both ends.
        int n = Random::Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        seen.insert(n);
        float f = Random::Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty int range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(PerlinNoise, StaysInRangeIsContinuousAndVaries) {
    // Start at the opposite ends of the range, so the first sample within it replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 400; ++i) {
        float x = i * 0.173f, y = i * 0.091f;
        float v = PerlinNoise::Sample(x, y);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A step of 0.001 may change the value by no more than 0.01, which rules out jumps along
        // the path.
        EXPECT_NEAR(PerlinNoise::Sample(x + 0.001f, y), v, 0.01f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.4f);
}

// Gradient noise is zero on every lattice point: the sample there is the middle of the range.
TEST(PerlinNoise, IsHalfOnTheLattice) {
    // Covers negative coordinates too, with y taking just the values -2 and 5.
    for (int x = -3; x <= 3; ++x)
        for (int y = -2; y <= 5; y += 7) EXPECT_FLOAT_EQ(PerlinNoise::Sample(x, y), 0.5f) << x << ", " << y;
    EXPECT_NE(PerlinNoise::Sample(0.5f, 0.5f), 0.5f);
}

// The field is fixed: it neither depends on nor draws from the seeded random numbers.
TEST(PerlinNoise, IsTheSameFieldWhateverTheRandomSeed) {
    auto sampleField = [](uint32_t seed) {
        Engine engine{EngineConfig{1.0 / 60.0, false, seed, MW_TEST_ASSET_DIR}};
        std::vector<float> field;
        for (int i = 0; i < 20; ++i) field.push_back(PerlinNoise::Sample(i * 0.37f, i * -0.61f));
        // Drawn after the sampling. If it equals the first number after reseeding, the sampling
        // used none.
        int next = Random::Range(0, 1 << 30);
        Random::InitState(seed);
        EXPECT_EQ(Random::Range(0, 1 << 30), next) << "sampling the noise drew random numbers";
        return field;
    };
    EXPECT_EQ(sampleField(1), sampleField(99));
}

}  // namespace
}  // namespace mw
