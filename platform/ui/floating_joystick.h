#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector2.h"

namespace mw {

class RectTransform;

// The on-screen stick that appears where the finger goes down inside its area (its own rectangle,
// which needs a raycast-target graphic, possibly clear). The handle follows the finger within
// the background's radius; Horizontal and Vertical read −1..1, 0 inside the dead zone.
class FloatingJoystick : public Component {
    MW_TYPE(FloatingJoystick)
public:
    Ref<RectTransform> background;  // child of the area; shown while the finger is down
    Ref<RectTransform> handle;      // child of the background
    float handleRange = 1.0f;       // how far the handle moves, in background radii
    float deadZone = 0.0f;          // input magnitude below which it reads zero

    template <class R>
    static void Reflect(R& r) {
        r.Field("background", &FloatingJoystick::background)
            .Field("handle", &FloatingJoystick::handle)
            .Field("handleRange", &FloatingJoystick::handleRange)
            .Field("deadZone", &FloatingJoystick::deadZone);
    }

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    void Release();
    float RadiusPixels() const;

    Vector2 input_;
    Vector2 centre_;  // screen pixels
    bool pressed_ = false;
};

}  // namespace mw
