/*
 * Turns a press and its drags into a direction vector of length 0 to 1. OnPointerDown sets the
 * centre and shows the background there, OnDrag measures the finger's offset from that centre, and
 * Release clears everything when the finger lifts or the component is disabled. Offsets are
 * measured in screen pixels, while the handle is placed in canvas units.
 */
#include "platform/ui/floating_joystick.h"

#include "platform/core/pointer_event_data.h"
#include "platform/core/serializer.h"
#include "platform/ui/rect_transform.h"

namespace mw {

MW_REGISTER_TYPE(FloatingJoystick);

namespace {

RectTransform* ParentRect(const RectTransform& rect) {
    GameObject* parent = rect.gameObject()->parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void FloatingJoystick::Awake() {
    if (background) {
        // Anchored at the parent's bottom-left corner, so anchoredPosition is the centre's position in the parent.
        background->anchorMin = background->anchorMax = Vector2::zero();
        background->pivot = Vector2(0.5f, 0.5f);
        background->gameObject()->SetActive(false);
    }
    if (handle) {
        handle->anchorMin = handle->anchorMax = handle->pivot = Vector2(0.5f, 0.5f);
        handle->anchoredPosition = Vector2::zero();
    }
}

void FloatingJoystick::OnDisable() { Release(); }

float FloatingJoystick::RadiusPixels() const {
    RectTransform* parent = background ? ParentRect(*background) : nullptr;
    if (!parent) return 0.0f;
    // A width of 200 at a pixel scale of 1.5 gives a radius of 150 pixels.
    return background->sizeDelta.x * 0.5f * parent->pixelScale().x;
}

void FloatingJoystick::OnPointerDown(const PointerEventData& event) {
    pressed_ = true;
    centre_ = event.position;
    if (background) {
        // Subtracting the rectangle's minimum moves the origin to the bottom-left corner, where
        // Awake put the anchors.
        if (RectTransform* parent = ParentRect(*background))
            background->anchoredPosition = parent->ScreenToLocal(event.position) - parent->rect().min();
        background->gameObject()->SetActive(true);
    }
    OnDrag(event);
}

void FloatingJoystick::OnDrag(const PointerEventData& event) {
    // After a release through OnDisable the finger may still be moving; such drags are ignored.
    if (!pressed_) return;
    float radius = RadiusPixels();
    // With a radius of 150, a finger 75 pixels to the right reads (0.5, 0), and one 300 pixels
    // away is cut to (1, 0). Without a usable radius the input is zero.
    Vector2 offset = radius > 0.0f ? (event.position - centre_) / radius : Vector2::zero();
    float magnitude = offset.magnitude();
    if (magnitude < deadZone || magnitude == 0.0f)
        input_ = Vector2::zero();
    else
        input_ = magnitude > 1.0f ? offset / magnitude : offset;
    if (handle && background) handle->anchoredPosition = input_ * (background->sizeDelta.x * 0.5f * handleRange);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& /*event*/) { Release(); }

void FloatingJoystick::Release() {
    pressed_ = false;
    input_ = Vector2::zero();
    if (handle) handle->anchoredPosition = Vector2::zero();
    if (background) background->gameObject()->SetActive(false);
}

}  // namespace mw
