/*
 * Each frame compares the pointer with the state kept from earlier frames and sends the resulting
 * events. The object under the pointer gets enter and exit, while drag and up go to the object
 * that took the press, even after the pointer has left it. Handlers run in the middle of Process,
 * so the order of state changes and sends matters to what they can read back.
 */
#include "platform/ui/event_system.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/pointer_event_data.h"
#include "platform/input/input.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace mw {

GameObject* EventSystem::ObjectAt(const UiSystem& ui, Vector2 screenPoint) const {
    // A widget hides any 3D object behind it; the picker is asked when no widget is hit.
    if (Graphic* widget = ui.RaycastWidget(screenPoint)) return widget->gameObject();
    return picker_ ? picker_(screenPoint) : nullptr;
}

namespace {

template <class Visit>
void ForEachReceiver(GameObject* target, Visit visit) {
    if (target) target->ForEachReceiver(CallKind::Message, visit);
}

}  // namespace

void EventSystem::Send(GameObject* target, Handler handler, const PointerEventData& data) {
    ForEachReceiver(target, [&](Component& receiver) { (receiver.*handler)(data); });
}

void EventSystem::SendDrag(GameObject* target, DragEvent handler, const PointerEventData& data) {
    ForEachReceiver(target, [&](Component& receiver) {
        if (auto* dragHandler = dynamic_cast<DragHandler*>(&receiver)) (dragHandler->*handler)(data);
    });
}

void EventSystem::SetHovered(GameObject* target, const PointerEventData& data) {
    if (hovered_.get() == target) return;
    GameObject* previous = hovered_.get();
    // Stored before the sends, so handlers already see the new hovered object.
    hovered_ = target;
    Send(previous, &Component::OnPointerExit, data);
    Send(target, &Component::OnPointerEnter, data);
}

void EventSystem::Process(const UiSystem& ui) {
    bool down = Input::GetMouseButtonDown(0);
    bool held = Input::GetMouseButton(0);
    bool up = Input::GetMouseButtonUp(0);
    Vector3 mouse = Input::mousePosition();
    Vector2 position(mouse.x, mouse.y);
    if (!down && !held && !up) {
        lastPosition_ = position;
        // Cleared on the first idle frame, not on release, so the flag can still be read in the
        // release frame.
        pressTakenByWidget_ = false;
        return;
    }
    // A press starts with no movement: after a touch at (100, 100), one at (300, 500) gives a
    // delta of zero, not (200, 400).
    if (down) pressPosition_ = lastPosition_ = position;
    PointerEventData data{0, position, position - lastPosition_, pressPosition_, pressed_.get()};
    bool moved = !(data.delta == Vector2::zero());
    GameObject* under = ObjectAt(ui, position);
    SetHovered(under, data);
    if (down) {
        dragging_ = false;
        Graphic* widget = ui.RaycastWidget(position);
        pressTakenByWidget_ = widget && !widget->GetComponentInParent<FloatingJoystick>();
        pressed_ = under;
        data.pressed = under;
        Send(under, &Component::OnPointerDown, data);
    }
    if (!down && moved && pressed_) {
        if (!dragging_) SendDrag(pressed_.get(), &DragHandler::OnBeginDrag, data);
        dragging_ = true;
        Send(pressed_.get(), &Component::OnDrag, data);
    }
    if (up) {
        GameObject* pressed = pressed_.get();
        // Cleared before the sends, so pressedObject() is already null in the up, click and
        // end-drag handlers.
        pressed_ = nullptr;
        Send(pressed, &Component::OnPointerUp, data);
        // Releasing over another object gives an up without a click; a drag that ends on the same
        // object still clicks.
        if (pressed && pressed == under) Send(pressed, &Component::OnPointerClick, data);
        if (dragging_) SendDrag(pressed, &DragHandler::OnEndDrag, data);
        dragging_ = false;
        // Hover ends with the release, so the next press sends enter again even on the same
        // object.
        SetHovered(nullptr, data);
    }
    lastPosition_ = position;
}

}  // namespace mw
