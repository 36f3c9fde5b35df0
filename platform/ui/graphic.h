#pragma once
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mw {

class DrawList2D;
class RectTransform;
class UiSystem;

// Base of the drawn widgets (images, labels). Pointer events hit only graphics with raycastTarget.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    template <class R>
    static void ReflectGraphic(R& r) {
        r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    void Awake() override;  // adds the RectTransform a widget needs
    RectTransform* rectTransform() const;
    // Draws into the list at the rectangle laid out last.
    virtual void Draw(DrawList2D& list, UiSystem& ui) = 0;

    // The colour multiplied in by a button or toggle for its state.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color drawnColor() const { return color * tint_; }

private:
    Color tint_ = Color::white();
};

}  // namespace mw
