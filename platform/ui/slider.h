#pragma once
#include "platform/core/event.h"
#include "platform/core/type_registry.h"
#include "platform/ui/selectable.h"

namespace mw {

class RectTransform;

// A value between minValue and maxValue shown by a fill rectangle (and an optional handle);
// the pointer sets it by pressing or dragging over the slider.
class Slider : public Selectable {
    MW_TYPE(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Event<float> onValueChanged;

    template <class R>
    static void Reflect(R& r) {
        ReflectSelectable(r);
        r.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("direction", &Slider::direction)
            .Field("value", &Slider::value_)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Method("SetValue", &Slider::SetValue);
    }

    // Always within minValue..maxValue (and whole with wholeNumbers).
    float value() const { return Constrain(value_); }
    void SetValue(float value);  // fires onValueChanged when it changes
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    // Moves the fill and handle anchors to the value; run before each layout.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    float Constrain(float value) const;
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void SetFromPointer(Vector2 screenPoint);

    float value_ = 0.0f;
};

}  // namespace mw
