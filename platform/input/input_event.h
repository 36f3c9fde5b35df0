#pragma once
#include "platform/input/key_code.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace mw {

// One raw input event, queued by the window or by console commands and applied in the input phase.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Acceleration };
    Kind kind = Kind::MouseMove;
    int id = 0;            // finger id or mouse button
    Vector2 position;      // pixels, origin bottom-left
    KeyCode key = KeyCode::None;
    Vector3 acceleration;  // in g; a device lying face up reads (0, 0, -1)

    static InputEvent Pointer(Kind kind, int id, Vector2 position) { return {kind, id, position, KeyCode::None, {}}; }
    static InputEvent Key(Kind kind, KeyCode key) { return {kind, 0, {}, key, {}}; }
    static InputEvent Tilt(Vector3 acceleration) { return {Kind::Acceleration, 0, {}, KeyCode::None, acceleration}; }
};

}  // namespace mw
