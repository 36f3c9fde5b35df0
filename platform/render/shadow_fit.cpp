/*
 * Fits a directional light's shadow map to the part of the camera's view that lies within the
 * shadow distance. The work runs in two stages: first a fixed-size square box is placed and
 * snapped in the sun's axes, then the view is cut to the receivers' height range and projected
 * into that box to find the texels it can sample. Both stages share one texel size and one sun
 * view matrix, so the matrices that come out line up with each other.
 */
#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace mw {
namespace {

constexpr float kBoxRadiusPerDistance = 0.6f;  // the box's half side per metre of shadow distance
constexpr float kLookupReachTexels = 1.0f;     // the filtered lookup's bilinear neighbours
constexpr float kUnbounded = 1e6f;             // m, a box side that bounds nothing

// The view between its near plane and the shadow distance: near corners 0-3, far corners 4-7.
std::array<Vector3, 8> ShadowedViewCorners(const ShadowFit::View& view) {
    float tanHalf = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    std::array<Vector3, 8> corners;
    int i = 0;
    for (float depth : {view.nearClipPlane, view.shadowDistance})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[static_cast<size_t>(i++)] =
                    view.position + view.rotation * Vector3(sx * depth * tanHalf * view.aspect, sy * depth * tanHalf, depth);
    return corners;
}

// The points that bound the part of the shadowed view between two heights: its corners between
// them and where its edges cross them.
std::vector<Vector3> ShadowedViewBetween(const ShadowFit::View& view, float low, float high) {
    // Pairs follow the corner order set by the loops above, where sy changes fastest: the near
    // ring, the far ring, then the four edges joining them. Reordering those loops would break
    // this table.
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                          {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::array<Vector3, 8> corners = ShadowedViewCorners(view);
    std::vector<Vector3> points;
    for (const Vector3& corner : corners)
        if (corner.y >= low && corner.y <= high) points.push_back(corner);
    for (const auto& edge : kEdges) {
        Vector3 a = corners[static_cast<size_t>(edge[0])], b = corners[static_cast<size_t>(edge[1])];
        // The strict sign test skips a corner lying exactly on a height, which the inclusive test
        // above has already added, and keeps b.y - a.y from being zero.
        for (float height : {low, high})
            if ((a.y - height) * (b.y - height) < 0.0f) points.push_back(a + (b - a) * ((height - a.y) / (b.y - a.y)));
    }
    return points;
}

}  // namespace

ShadowFit ShadowFit::For(const View& view, Quaternion sunRotation, int resolution, float receiversLow,
                         float receiversHigh) {
    ShadowFit fit;
    float radius = view.shadowDistance * kBoxRadiusPerDistance;
    fit.texel = 2.0f * radius / static_cast<float>(resolution);
    Quaternion toSun = Quaternion::Inverse(sunRotation);
    // The box centre, half the shadow distance ahead of the camera, in the sun's axes. Only x and
    // y are snapped, since z runs along the light and does not move the texel grid.
    Vector3 across = toSun * (view.position + view.rotation * Vector3::forward() * (view.shadowDistance * 0.5f));
    across.x = std::round(across.x / fit.texel) * fit.texel;
    across.y = std::round(across.y / fit.texel) * fit.texel;
    Vector3 centre = sunRotation * across;
    // Three radii back with a far plane at six puts the centre midway through the depth range.
    Vector3 eye = centre - (sunRotation * Vector3::forward()) * (radius * 3.0f);
    Matrix4x4 sunView = ViewMatrix(eye, sunRotation);
    fit.map = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * sunView;

    std::vector<Vector3> points = ShadowedViewBetween(view, receiversLow, receiversHigh);
    // The map matrix and texel size are already set here, but `sampled` stays empty and the other
    // two matrices keep their defaults.
    if (points.empty()) return fit;  // nothing in view can be shadowed
    float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};
    for (const Vector3& point : points) {
        Vector3 seen = toSun * point - across;
        const float texels[2] = {seen.x / fit.texel, seen.y / fit.texel};
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], texels[axis]);
            high[axis] = std::max(high[axis], texels[axis]);
        }
    }
    float half = static_cast<float>(resolution) * 0.5f;
    // Shifts from centre-based texels to map indices: at resolution 1024, 100 becomes 612, -600
    // clamps to 0 and 600 to 1024. The negated comparison also sends NaN to 0.
    auto texelIndex = [&](float value) {  // clamped before the cast: a degenerate view gives huge values or NaN
        float texel = value + half;
        if (!(texel > 0.0f)) return 0;
        return texel < static_cast<float>(resolution) ? static_cast<int>(texel) : resolution;
    };
    int x0 = texelIndex(std::floor(low[0] - kLookupReachTexels)), y0 = texelIndex(std::floor(low[1] - kLookupReachTexels));
    int x1 = texelIndex(std::ceil(high[0] + kLookupReachTexels)), y1 = texelIndex(std::ceil(high[1] + kLookupReachTexels));
    fit.sampled = {x0, y0, x1 - x0, y1 - y0};
    // Inverse of the index shift, in metres: with radius 24 and resolution 1024, index 612 gives
    // 4.6875.
    auto side = [&](int texels) { return -radius + static_cast<float>(texels) * fit.texel; };
    fit.casters = Matrix4x4::Ortho(side(x0), side(x1), side(y0), side(y1), 0.1f, radius * 6.0f) * sunView;
    float reach = kLookupReachTexels * fit.texel;
    fit.receivers = Matrix4x4::Ortho(side(x0) - reach, side(x1) + reach, side(y0) - reach, side(y1) + reach, 0.1f,
                                     kUnbounded) *
                    sunView;
    return fit;
}

}  // namespace mw
