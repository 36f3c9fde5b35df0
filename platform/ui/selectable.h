#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"

namespace mw {

// Base of the widgets the pointer operates (buttons, toggles, sliders): interactable state
// and the tint of the target graphic for normal, highlighted, pressed and disabled.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string clickSound = "button";  // clip played on each click; "" for none

    template <class R>
    static void ReflectSelectable(R& r) {
        r.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("highlightedColor", &Selectable::highlightedColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("disabledColor", &Selectable::disabledColor)
            .Field("clickSound", &Selectable::clickSound);
    }

    void Awake() override;
    void OnDisable() override;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    // The state's colour, written into the target graphic's tint before drawing.
    Color currentColor() const;
    void ApplyTint();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void PlayClickSound() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace mw
