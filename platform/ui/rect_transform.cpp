#include "platform/ui/rect_transform.h"

#include "platform/core/transform.h"
#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(RectTransform);

void RectTransform::Layout(const RectTransform& parent) {
    const Rect& parentRect = parent.rect_;
    Vector2 anchorLow = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMin);
    Vector2 anchorHigh = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMax);
    Vector2 size = anchorHigh - anchorLow + sizeDelta;
    Vector2 pivotInParent = anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivot) + anchoredPosition;
    rect_ = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    Vector3 localScale = transform()->localScale();
    FinishLayout(parent.LocalToScreen(pivotInParent), Vector2::Scale(parent.scale_, Vector2(localScale.x, localScale.y)));
}

void RectTransform::LayoutAsRoot(Vector2 screenPixels, float scaleFactor) {
    Vector2 size = screenPixels / scaleFactor;
    rect_ = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    FinishLayout(Vector2::Scale(screenPixels, pivot), Vector2(scaleFactor, scaleFactor));
}

void RectTransform::FinishLayout(Vector2 origin, Vector2 scale) {
    origin_ = origin;
    scale_ = scale;
    Vector2 low = LocalToScreen(rect_.min());
    Vector2 high = LocalToScreen(rect_.max());
    screenRect_ = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Vector2 offset = screenPoint - origin_;
    return {scale_.x != 0.0f ? offset.x / scale_.x : 0.0f, scale_.y != 0.0f ? offset.y / scale_.y : 0.0f};
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const { return origin_ + Vector2::Scale(localPoint, scale_); }

}  // namespace mw
