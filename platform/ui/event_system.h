#pragma once
#include <functional>

#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/ui/drag_handler.h"

namespace mw {

class Component;
class GameObject;
struct PointerEventData;
class UiSystem;

// Turns the primary pointer into pointer events: enter, down, (begin drag), drag, up, click,
// (end drag), exit, sent to
// the components of the object under the pointer: the topmost widget, otherwise the 3D object
// the picker returns (the game plugs in a physics ray cast from the camera).
class EventSystem {
public:
    using Picker = std::function<GameObject*(Vector2 screenPoint)>;

    void SetPicker(Picker picker) { picker_ = std::move(picker); }
    // The topmost widget under the point, else the picked 3D object; nullptr for none.
    GameObject* ObjectAt(const UiSystem& ui, Vector2 screenPoint) const;
    // One frame of the pointer; the input phase runs it after the layout.
    void Process(const UiSystem& ui);

    GameObject* pressedObject() const { return pressed_.get(); }
    // Whether the current press (down, held, or released this frame) went down on a widget that
    // keeps the touch: any raycast-target widget but a floating stick's area, which is the game's
    // touch surface. Game code that reads the pointer itself leaves such a press alone.
    bool pressTakenByWidget() const { return pressTakenByWidget_; }
    GameObject* hoveredObject() const { return hovered_.get(); }

private:
    using Handler = void (Component::*)(const PointerEventData&);
    static void Send(GameObject* target, Handler handler, const PointerEventData& data);
    using DragEvent = void (DragHandler::*)(const PointerEventData&);
    static void SendDrag(GameObject* target, DragEvent handler, const PointerEventData& data);
    void SetHovered(GameObject* target, const PointerEventData& data);

    Picker picker_;
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    bool dragging_ = false;
    bool pressTakenByWidget_ = false;
};

}  // namespace mw
