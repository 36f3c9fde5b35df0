/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a fraction along the track, then a value through SetNormalizedValue and SetValue,
 * which alone raises the event. Only anchors are changed here, so the new look appears with the
 * next layout.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/serializer.h"
#include "platform/core/pointer_event_data.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace mw {

MW_REGISTER_TYPE(Slider);

float Slider::Constrain(float value) const {
    // Sorting the bounds lets minValue be the larger one.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    float v = Mathf::Clamp(value, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float before = this->value();
    SetValueWithoutNotify(value);
    // Compares constrained values, so with wholeNumbers a move from 5.2 to 5.4 fires nothing.
    // Listeners run after the anchors are updated.
    if (this->value() != before) onValueChanged.Invoke(this->value());
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    if (fillRect) {
        Vector2 low(0, 0), high(1, 1);
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (reversed())
            low[axis] = 1.0f - t;
        else
            high[axis] = t;
        fillRect->anchorMin = low;
        fillRect->anchorMax = high;
    }
    if (handleRect) {
        Vector2 low(0, 0), high(1, 1);
        low[axis] = high[axis] = reversed() ? 1.0f - t : t;
        handleRect->anchorMin = low;
        handleRect->anchorMax = high;
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    // The fill's parent is the track the value runs along; without a fill, the slider itself.
    const RectTransform* track = GetComponent<RectTransform>();
    if (fillRect && fillRect->gameObject()->parentObject())
        if (auto* parent = fillRect->gameObject()->parentObject()->GetComponent<RectTransform>()) track = parent;
    if (!track) return;
    Rect area = track->rect();
    int axis = vertical() ? 1 : 0;
    float length = area.size()[axis];
    if (length <= 0.0f) return;
    // On a track 200 long with a centred pivot, local 50 gives (50 + 100) / 200 = 0.75, or 0.25
    // when reversed.
    float t = (track->ScreenToLocal(screenPoint)[axis] - area.min()[axis]) / length;
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

}  // namespace mw
