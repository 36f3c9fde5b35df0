/*
 * Checks that ShadowFit draws enough of the shadow map for a camera's view, but no more than it
 * needs. ViewOf builds a camera view, ShadowFit::For fits the map to it for one fixed sun and a
 * range of receiver heights, and the tests cross between world points and texels through fit.map.
 * The parameterized tests run over four cameras and compare the sampled rectangle and the receiver
 * volume with points worked out independently. The plain tests cover empty height ranges, extreme
 * or NaN views, and a slowly moving camera.
 */
#include "platform/render/shadow_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/geometry_utility.h"

namespace mw {
namespace {

constexpr int kResolution = 1024;
constexpr float kFilterReachTexels = 1.0f;  // the filtered lookup's bilinear neighbours
const Quaternion kSun = Quaternion::Euler(50.0f, -30.0f, 0.0f);

struct ViewCase {
    const char* name;
    Vector3 position;
    Vector3 lookAt;
    float aspect;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name rather than as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

ShadowFit::View ViewOf(const ViewCase& c) {
    ShadowFit::View view;
    view.position = c.position;
    view.rotation = Quaternion::LookRotation(c.lookAt - c.position);
    view.aspect = c.aspect;
    return view;
}

// Maps clip -1..1 onto texels 0..1024, so a clip x of 0 lands at 512. Nothing is clamped: a point
// outside the map gives a texel below 0 or above 1024.
Vector2 TexelOf(const ShadowFit& fit, Vector3 world) {
    Vector3 clip = fit.map.MultiplyPoint(world);
    return {(clip.x * 0.5f + 0.5f) * kResolution, (clip.y * 0.5f + 0.5f) * kResolution};
}

class ShadowFitViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ShadowFitViews, EveryGroundPointTheViewShadowsFallsInTheDrawnTexels) {
    ShadowFit::View view = ViewOf(GetParam());
    // Both height limits are 0, so the receivers are exactly the plane y = 0 that the rays below
    // are cut with.
    ShadowFit fit = ShadowFit::For(view, kSun, kResolution, 0.0f, 0.0f);
    ASSERT_FALSE(fit.sampled.empty());
    float tanHalf = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    int onGround = 0;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j) {
            // i and j run from 0 to 40, giving -1 to 1 across the view: 0 is one edge, 20 the
            // centre, 40 the other edge. Because z stays 1, a multiple of the ray is a depth along
            // the camera's forward, directly comparable with the near plane and the shadow
            // distance.
            Vector3 local(view.aspect * tanHalf * (i / 20.0f - 1.0f), tanHalf * (j / 20.0f - 1.0f), 1.0f);
            Vector3 ray = view.rotation * local;  // one metre along the camera's forward a step
            // Level and rising rays never meet the ground, and this also keeps zero out of the
            // division.
            if (ray.y >= 0.0f) continue;
            // Solves position.y + ray.y * depth = 0. From a height of 6, a ray falling 0.5 a step
            // meets the ground at depth 12.
            float depth = -view.position.y / ray.y;
            if (depth < view.nearClipPlane || depth > view.shadowDistance) continue;
            ++onGround;
            // What the lookups there read of the map (beyond its sides they read its far border).
            Vector2 texel = TexelOf(fit, view.position + ray * depth);
            auto inMap = [](float t) { return Mathf::Clamp(t, 0.0f, static_cast<float>(kResolution)); };
            EXPECT_GE(inMap(texel.x - kFilterReachTexels), fit.sampled.x) << i << ", " << j;
            EXPECT_GE(inMap(texel.y - kFilterReachTexels), fit.sampled.y) << i << ", " << j;
            EXPECT_LE(inMap(texel.x + kFilterReachTexels), fit.sampled.x + fit.sampled.width) << i << ", " << j;
            EXPECT_LE(inMap(texel.y + kFilterReachTexels), fit.sampled.y + fit.sampled.height) << i << ", " << j;
        }
    // Keeps the test from passing with hardly any checks made: over 100 of the 1681 rays must
    // reach shadowed ground.
    EXPECT_GT(onGround, 100);
}

TEST_P(ShadowFitViews, FlatReceiversNeedFewerTexelsThanTheWholeView) {
    ShadowFit::View view = ViewOf(GetParam());
    ShadowFit flat = ShadowFit::For(view, kSun, kResolution, -0.5f, 4.0f);
    ShadowFit whole = ShadowFit::For(view, kSun, kResolution, -1000.0f, 1000.0f);
    auto area = [](const ShadowFit& fit) { return fit.sampled.width * fit.sampled.height; };
    EXPECT_LT(area(flat), area(whole));
    EXPECT_LE(whole.sampled.x + whole.sampled.width, kResolution);
    EXPECT_LE(whole.sampled.y + whole.sampled.height, kResolution);
}

// The names become test name suffixes, so they must be unique and free of spaces. The suite's
// later TEST_P runs over these cameras too.
INSTANTIATE_TEST_SUITE_P(Views, ShadowFitViews,
                         ::testing::Values(ViewCase{"PortraitDownTheRoad", {0, 6, -8}, {0, 0, 10}, 540.0f / 960.0f},
                                           ViewCase{"LandscapeDownTheRoad", {3, 5, 20}, {3, 0, 40}, 1280.0f / 720.0f},
                                           ViewCase{"TowardTheSun", {0, 8, 0}, {-10, 0, -15}, 1.0f},
                                           ViewCase{"SteeplyDown", {5, 20, 5}, {5.5f, 0, 8}, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShadowFitViews, WhatCanReadTheDrawnTexelsIsAReceiverAndWhatCannotIsNot) {
    ShadowFit::View view = ViewOf(GetParam());
    ShadowFit fit = ShadowFit::For(view, kSun, kResolution, 0.0f, 0.0f);
    FrustumPlanes receivers = GeometryUtility::CalculateFrustumPlanes(fit.receivers);
    // Undoes TexelOf: texel 512 goes back to clip 0, then to a world point at the given map depth.
    Matrix4x4 texelToWorld = fit.map.inverse();
    auto worldAt = [&](float texelX, float texelY, float depth) {
        return texelToWorld.MultiplyPoint({texelX / kResolution * 2.0f - 1.0f, texelY / kResolution * 2.0f - 1.0f, depth});
    };
    const ShadowFit::Texels& t = fit.sampled;
    // Points 0.9 texels out are still within the filter's reach, while points 2.5 out are clearly
    // past it. Between the two the test demands nothing, which leaves the fit room for rounding.
    float reach = kFilterReachTexels - 0.1f, beyond = 2.5f;
    for (float depth : {-0.9f, 0.0f, 0.9f, 3.0f}) {  // 3: past the map's far side, where lookups still read it
        const Vector3 reading[] = {worldAt(t.x - reach, t.y - reach, depth),
                                   worldAt(t.x + t.width + reach, t.y + t.height + reach, depth)};
        // Zero-sized bounds turn the box test into a point test.
        for (Vector3 p : reading) EXPECT_TRUE(GeometryUtility::TestPlanesAABB(receivers, Bounds(p, Vector3::zero()))) << p;
        // Each point is outside one side only and one texel inside along the other axis, so the
        // plane on that side has to reject it.
        const Vector3 notReading[] = {worldAt(t.x - beyond, t.y + 1.0f, depth),
                                      worldAt(t.x + t.width + beyond, t.y + 1.0f, depth),
                                      worldAt(t.x + 1.0f, t.y - beyond, depth),
                                      worldAt(t.x + 1.0f, t.y + t.height + beyond, depth)};
        for (Vector3 p : notReading)
            EXPECT_FALSE(GeometryUtility::TestPlanesAABB(receivers, Bounds(p, Vector3::zero()))) << p;
    }
}

TEST(ShadowFitTest, NothingInViewToShadowDrawsNoTexels) {
    ShadowFit::View view = ViewOf({"", {0, 6, -8}, {0, 0, 10}, 1.0f});
    // The low end lies above the high end, so the range holds no height at all.
    EXPECT_TRUE(ShadowFit::For(view, kSun, kResolution, 1e30f, -1e30f).sampled.empty());  // no receiver
    EXPECT_TRUE(ShadowFit::For(view, kSun, kResolution, 500.0f, 600.0f).sampled.empty());  // all above the view
}

TEST(ShadowFitTest, ADegenerateViewStaysInsideTheMap) {
    ShadowFit::View wide = ViewOf({"", {0, 6, -8}, {0, 0, 10}, 1e6f});
    // Half of this angle has a tangent of about 11459, and the aspect multiplies that by a
    // million, so the fit must cope with enormous extents.
    wide.fieldOfView = 179.99f;
    ShadowFit::View broken = wide;
    broken.aspect = std::nanf("");
    // Nearly all the ground is in the wide view: all the map can be sampled.
    ShadowFit::Texels all = ShadowFit::For(wide, kSun, kResolution, -1.0f, 1.0f).sampled;
    EXPECT_EQ(all.width, kResolution);
    EXPECT_EQ(all.height, kResolution);
    // The NaN view is held only to the map's bounds, since no particular size is right for it.
    for (const ShadowFit::View& view : {wide, broken}) {
        ShadowFit::Texels texels = ShadowFit::For(view, kSun, kResolution, -1.0f, 1.0f).sampled;
        EXPECT_GE(texels.width, 0);
        EXPECT_GE(texels.height, 0);
        EXPECT_GE(texels.x, 0);
        EXPECT_GE(texels.y, 0);
        EXPECT_LE(texels.x + texels.width, kResolution);
        EXPECT_LE(texels.y + texels.height, kResolution);
    }
}

TEST(ShadowFitTest, TheMapMovesInWholeTexelsAsTheCameraMoves) {
    ShadowFit::View view = ViewOf({"", {0, 6, -8}, {0, 0, 10}, 1.0f});
    const Vector3 mark(2.0f, 0.0f, 5.0f);
    // The reference for every step. Comparing with the first position rather than the previous one
    // means small errors cannot add up unnoticed.
    Vector2 first = TexelOf(ShadowFit::For(view, kSun, kResolution, 0.0f, 0.0f), mark);
    for (int step = 1; step <= 12; ++step) {
        view.position += Vector3(0.013f, 0.0f, 0.021f);
        Vector2 texel = TexelOf(ShadowFit::For(view, kSun, kResolution, 0.0f, 0.0f), mark);
        // A fixed world point may shift only by whole texels, otherwise shadow edges would shimmer
        // as the camera moves. A shift of 3.004 passes and 3.4 fails; the tolerance absorbs float
        // rounding.
        EXPECT_NEAR(texel.x - first.x, std::round(texel.x - first.x), 2e-2f) << step;
        EXPECT_NEAR(texel.y - first.y, std::round(texel.y - first.y), 2e-2f) << step;
    }
}

}  // namespace
}  // namespace mw
