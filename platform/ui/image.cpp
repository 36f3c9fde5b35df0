/*
 * Draws a sprite or plain colour, whole or partly filled along an axis or around the centre. Draw
 * settles the fill amount and picks the path: a linear fill trims one quad, a radial fill without
 * a sprite builds a fan of triangles, and one with a sprite draws a masked copy of the texture.
 * RadialSweep gives the fan and the mask the same start and end angles.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/serializer.h"
#include "platform/math/mathf.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"

namespace mw {

MW_REGISTER_TYPE(Image);

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The point where a ray from the rectangle's centre at that angle leaves it.
Vector2 BoundaryPoint(const Rect& rect, float degrees) {
    // The ray meets a vertical side at distance tx and a horizontal one at ty; the nearer is the
    // edge. For a 100 by 50 rectangle at 0 degrees tx is 50 and ty is huge, giving the middle of
    // the right side.
    Vector2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    float halfWidth = rect.width * 0.5f, halfHeight = rect.height * 0.5f;
    float tx = std::abs(direction.x) > 1e-6f ? halfWidth / std::abs(direction.x) : 1e30f;
    float ty = std::abs(direction.y) > 1e-6f ? halfHeight / std::abs(direction.y) : 1e30f;
    return rect.center() + direction * std::min(tx, ty);
}

}  // namespace

// Geometry is made in the widget's own units and placed on the screen corner by corner,
// so rotated and scaled widgets draw as they are laid out.
void Image::Draw(DrawList2D& list, UiSystem& /*ui*/) {
    const RectTransform& rt = *rectTransform();
    Rect rect = rt.rect();
    if (drawnColor().a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    float fill = imageType == Type::Simple ? 1.0f : Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return;
    // A full radial fill needs no fan or mask, so it takes the linear path, which at 1 draws the
    // whole quad.
    if (fill < 1.0f && fillMethod == FillMethod::Radial360)
        DrawRadialFill(list, rt, fill);
    else
        DrawLinearFill(list, rt, fill);
}

void Image::DrawLinearFill(DrawList2D& list, const RectTransform& rt, float fill) const {
    Rect rect = rt.rect();
    Rect part = rect;
    Rect uv(0, 0, 1, 1);
    bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // Rectangle and texture are cut by the same fraction, so the picture is not squeezed.
        // Width 200 at fill 0.25 from the end leaves 50 units starting at 150, with u from 0.75.
        part.width *= fill;
        uv.width = fill;
        if (fromEnd) part.x = rect.x + rect.width - part.width, uv.x = 1.0f - fill;
    } else {
        part.height *= fill;
        uv.height = fill;
        if (fromEnd) part.y = rect.y + rect.height - part.height, uv.y = 1.0f - fill;
    }
    Vector2 corners[4];
    rt.ScreenCorners(part, corners);
    list.AddQuad(corners, drawnColor(), sprite, uv);
}

void Image::RadialSweep(float fill, float& from, float& to) const {
    static constexpr float kOriginAngles[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    from = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow anticlockwise from the right. Origin 2 is the top, so a clockwise quarter runs
    // from 90 to 0.
    to = from + (fillClockwise ? -360.0f : 360.0f) * fill;
}

void Image::DrawRadialFill(DrawList2D& list, const RectTransform& rt, float fill) {
    Rect rect = rt.rect();
    if (sprite) {
        // Texture coordinates cannot follow a fan, so the sprite is masked instead.
        Vector2 corners[4];
        rt.ScreenCorners(rect, corners);
        list.AddQuad(corners, drawnColor(), RadialMask(fill));
        return;
    }
    float from = 0.0f, to = 0.0f;
    RadialSweep(fill, from, to);
    float direction = to > from ? 1.0f : -1.0f;
    float sweep = std::abs(to - from);
    // The fan's edge points: start, the rectangle's corners inside the sweep, end.
    std::vector<float> angles{from, to};
    float corner = std::atan2(rect.height, rect.width) / kDegToRad;
    // Without the corners as fan points, the triangles would cut straight across them. Whole turns
    // are added because a sweep can reach from -450 to 540 degrees.
    for (float a : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
            float offset = (a + turn - from) * direction;
            if (offset > 0.0f && offset < sweep) angles.push_back(a + turn);
        }
    // Sorting by distance along the sweep keeps from first and to last in either direction.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return (a - from) * direction < (b - from) * direction; });
    Vector2 centre = rt.LocalToScreen(rect.center());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 a = rt.LocalToScreen(BoundaryPoint(rect, angles[i]));
        Vector2 b = rt.LocalToScreen(BoundaryPoint(rect, angles[i + 1]));
        // Repeating b collapses the quad into a triangle.
        Vector2 triangle[4] = {centre, a, b, b};
        list.AddQuad(triangle, drawnColor());
    }
}

const std::shared_ptr<Texture>& Image::RadialMask(float fill) {
    // The comparison is with the fill the mask was built for, so small steps add up until a
    // rebuild. Callers must have checked that sprite is set.
    if (mask_ && maskSource_ == sprite.get() && std::abs(maskFill_ - fill) < 1.0f / 512.0f) return mask_;
    float from = 0.0f, to = 0.0f;
    RadialSweep(fill, from, to);
    float direction = to > from ? 1.0f : -1.0f;
    float sweep = std::abs(to - from);
    int w = sprite->width(), h = sprite->height();
    // Edits a copy, leaving the sprite's own pixels as they are.
    std::vector<uint8_t> pixels = sprite->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Measured from pixel centres in texture space, so the cut stretches along with the
            // sprite.
            float angle = std::atan2(y + 0.5f - h * 0.5f, x + 0.5f - w * 0.5f) / kDegToRad;
            // Wraps the angle to one turn from the start: for a clockwise sweep from 90, a pixel
            // at 45 gives 45 and one at 135 gives 315, which a quarter fill clears.
            float offset = Mathf::Repeat((angle - from) * direction, 360.0f);
            if (offset > sweep) pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = 0;
        }
    mask_ = Texture::FromPixels(w, h, std::move(pixels));
    mask_->filterLinear = sprite->filterLinear;
    maskSource_ = sprite.get();
    maskFill_ = fill;
    return mask_;
}

}  // namespace mw
