/*
 * Turns anchors, pivot, size and the transform's rotation and scale into a flat map from a
 * widget's own units to screen pixels: the pivot's position plus the screen image of one unit
 * along each axis. The layouts inside a parent, as a screen root and in the world each work out a
 * local rectangle and that map, then share one finishing step that stores them and derives the
 * screen bounds. Children read the parent's stored results, so a parent must be laid out first. A
 * serial that moves only when the stored results change lets an unchanged child skip its work.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/serializer.h"
#include "platform/core/transform.h"

namespace mw {

MW_REGISTER_TYPE(RectTransform);

namespace {

// Bit for bit, so that a reused layout is exactly the one a new layout would give.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself, so a NaN input does not
    // force a new layout each time.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

RectTransform::Placement RectTransform::CurrentPlacement() const {
    const Transform* t = transform();
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, t->localRotation(), t->localScale()};
}

bool RectTransform::LaidOutAsBefore(const Placement& placement, const RectTransform& parent) const {
    // The id and serial stand for all that Layout reads from the parent, since FinishLayout moves
    // the serial on any change of it.
    return parentId_ == parent.GetInstanceID() && parentSerial_ == parent.layoutSerial_ &&
           SameBits(placement, placement_);
}

bool RectTransform::Layout(const RectTransform& parent) {
    Placement placement = CurrentPlacement();
    if (LaidOutAsBefore(placement, parent)) return false;
    placement_ = placement;
    parentId_ = parent.GetInstanceID();
    parentSerial_ = parent.layoutSerial_;

    const Rect& parentRect = parent.rect_;
    Vector2 anchorLow = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMin);
    Vector2 anchorHigh = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMax);
    // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give a width of 180; with equal
    // anchors the box is empty and the size is sizeDelta itself.
    Vector2 size = anchorHigh - anchorLow + sizeDelta;
    Vector2 pivotInParent = anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivot) + anchoredPosition;
    Rect rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);

    // The own axes in the parent's units: rotated and scaled, seen from the front.
    Vector3 right = placement.rotation * Vector3::right() * placement.scale.x;
    // Only x and y of the turned axes are used below, which gives the foreshortening: 60 degrees
    // about y halves the x axis.
    Vector3 up = placement.rotation * Vector3::up() * placement.scale.y;
    Vector2 origin = parent.LocalToScreen(pivotInParent);
    // LocalToScreen adds the parent's origin; subtracting it again leaves a direction instead of a
    // point.
    FinishLayout(rect, origin, parent.LocalToScreen(Vector2(right.x, right.y)) - parent.origin_,
                 parent.LocalToScreen(Vector2(up.x, up.y)) - parent.origin_);
    return true;
}

void RectTransform::LayoutAsRoot(Vector2 screenPixels, float scaleFactor) {
    // Forgets the parent, so a later Layout under one is not skipped as unchanged.
    parentId_ = 0;
    Vector2 size = screenPixels / scaleFactor;
    // For 1920x1080 pixels at scale 2 and a centred pivot, the rectangle is 960x540 units and the
    // pivot lands on pixel (960, 540).
    FinishLayout(Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y), Vector2::Scale(screenPixels, pivot),
                 Vector2(scaleFactor, 0), Vector2(0, scaleFactor));
}

bool RectTransform::LayoutInWorld(const std::function<std::optional<Vector2>(Vector3)>& worldToScreen) {
    parentId_ = 0;
    Rect rect(-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y);
    // Projected as a flat map at the pivot: exact for a canvas facing the camera, close for a small one.
    float halfWidth = std::max(std::abs(sizeDelta.x) * 0.5f, 1e-3f);
    // The lower bound keeps the divisions below from dividing by zero when sizeDelta is zero.
    float halfHeight = std::max(std::abs(sizeDelta.y) * 0.5f, 1e-3f);
    const Transform* t = transform();
    auto origin = worldToScreen(t->position());
    auto right = worldToScreen(t->TransformPoint(Vector3(halfWidth, 0, 0)));
    auto up = worldToScreen(t->TransformPoint(Vector3(0, halfHeight, 0)));
    // The previous rectangle, axes and serial stay as they were on this path.
    if (!origin || !right || !up) return false;
    FinishLayout(rect, *origin, (*right - *origin) / halfWidth, (*up - *origin) / halfHeight);
    return true;
}

void RectTransform::FinishLayout(Rect rect, Vector2 origin, Vector2 axisX, Vector2 axisY) {
    Placed before{rect_, screenRect_, origin_, axisX_, axisY_};
    rect_ = rect;
    origin_ = origin;
    axisX_ = axisX;
    axisY_ = axisY;
    Vector2 corners[4];
    ScreenCorners(rect_, corners);
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = Vector2(std::min(low.x, c.x), std::min(low.y, c.y));
        high = Vector2(std::max(high.x, c.x), std::max(high.y, c.y));
    }
    screenRect_ = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    if (!SameBits(before, Placed{rect_, screenRect_, origin_, axisX_, axisY_})) ++layoutSerial_;
}

Vector2 RectTransform::pixelScale() const { return {axisX_.magnitude(), axisY_.magnitude()}; }

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Vector2 offset = screenPoint - origin_;
    // Solves offset = axisX * x + axisY * y for x and y. With axes (2, 0) and (0, 2), offset (10,
    // 6) has determinant 4 and gives (5, 3).
    float determinant = axisX_.x * axisY_.y - axisY_.x * axisX_.y;
    if (determinant == 0.0f) return Vector2(1e30f, 1e30f);  // collapsed: nothing is inside
    return {(offset.x * axisY_.y - axisY_.x * offset.y) / determinant,
            (axisX_.x * offset.y - offset.x * axisX_.y) / determinant};
}

bool RectTransform::PlaceAtScreenPoint(Vector2 screenPoint) {
    Transform* parentTransform = transform()->parent();
    auto* parent = parentTransform ? parentTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!parent) return false;
    // Equal anchors at the parent's pivot put the reference point at the parent's local (0, 0), so
    // the ScreenToLocal result serves directly as the offset. The move shows at the next Layout.
    anchorMin = anchorMax = parent->pivot;
    anchoredPosition = parent->ScreenToLocal(screenPoint);
    return true;
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
    return origin_ + axisX_ * localPoint.x + axisY_ * localPoint.y;
}

void RectTransform::ScreenCorners(const Rect& localRect, Vector2 corners[4]) const {
    corners[0] = LocalToScreen(localRect.min());
    corners[1] = LocalToScreen(Vector2(localRect.x + localRect.width, localRect.y));
    corners[2] = LocalToScreen(localRect.max());
    corners[3] = LocalToScreen(Vector2(localRect.x, localRect.y + localRect.height));
}

}  // namespace mw
