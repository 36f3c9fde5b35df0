#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace mw {

// The rectangle of a widget, placed inside its parent's rectangle by anchors and a pivot.
// Sits next to the object's Transform; the widget hierarchy is the object hierarchy.
// Units are canvas units (screen pixels divided by the canvas scale); y grows upwards.
// The Transform's local scale and rotation apply about the pivot, to the widget and its children
// (a rotation about x or y foreshortens it, as seen from the front).
class RectTransform : public Component {
    MW_TYPE(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // fraction of this rectangle that anchoredPosition places
    Vector2 anchoredPosition;       // pivot offset from the anchor reference point
    Vector2 sizeDelta{100.0f, 100.0f};  // size minus the size of the anchor box

    template <class R>
    static void Reflect(R& r) {
        r.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

    // Places this rectangle in the parent's, laid out before. The last layout stands when neither
    // this widget's placement (the fields above, the transform's local rotation and scale) nor the
    // parent's layout changed since: then it returns false.
    bool Layout(const RectTransform& parent);
    // Makes this the root rectangle of a canvas covering the screen.
    void LayoutAsRoot(Vector2 screenPixels, float scaleFactor);
    // Makes this the root of a world canvas: sizeDelta units in the transform's local x-y plane,
    // projected to the screen (nullopt: behind the camera). False when it cannot be seen.
    bool LayoutInWorld(const std::function<std::optional<Vector2>(Vector3)>& worldToScreen);

    // Last laid-out results.
    Rect rect() const { return rect_; }              // in own units, relative to the pivot
    Rect screenRect() const { return screenRect_; }  // screen pixels, origin bottom-left (bounds when rotated)
    Vector2 pixelScale() const;                      // screen pixels per own unit along each axis
    bool rotated() const { return axisX_.y != 0.0f || axisY_.x != 0.0f; }
    Vector2 ScreenToLocal(Vector2 screenPoint) const;  // relative to the pivot
    Vector2 LocalToScreen(Vector2 localPoint) const;
    // The screen corners of a rectangle in own units, counter-clockwise from its bottom-left.
    void ScreenCorners(const Rect& localRect, Vector2 corners[4]) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return rect_.Contains(ScreenToLocal(screenPoint)); }
    // Anchors the rectangle at its parent's pivot with its own pivot over the screen point, as the
    // parent was last laid out; false (nothing changed) without a parent rectangle.
    bool PlaceAtScreenPoint(Vector2 screenPoint);
    // Moves whenever a layout gave this rectangle a different place on the screen.
    uint64_t layoutSerial() const { return layoutSerial_; }

private:
    // What a layout inside a parent reads from this widget.
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Quaternion rotation;
        Vector3 scale;
    };
    // What a layout gives.
    struct Placed {
        Rect rect, screenRect;
        Vector2 origin, axisX, axisY;
    };
    Placement CurrentPlacement() const;
    bool LaidOutAsBefore(const Placement& placement, const RectTransform& parent) const;
    void FinishLayout(Rect rect, Vector2 origin, Vector2 axisX, Vector2 axisY);

    Rect rect_;
    Rect screenRect_;
    Vector2 origin_;          // the pivot on the screen
    Vector2 axisX_{1, 0};     // screen image of one unit along the own x axis
    Vector2 axisY_{0, 1};

    uint64_t layoutSerial_ = 0;
    // The inputs of the last layout inside a parent (parentId 0: none yet).
    Placement placement_{};
    int parentId_ = 0;
    uint64_t parentSerial_ = 0;
};

}  // namespace mw
