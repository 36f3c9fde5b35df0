#pragma once
#include "platform/math/vector2.h"

namespace mw {

class GameObject;

// A pointer (finger or mouse) event delivered to widgets and to objects with colliders.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the last event
    Vector2 pressPosition;
    GameObject* pressed = nullptr;  // the object the pointer went down on
};

}  // namespace mw
