#pragma once
#include <string>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"

namespace mw {

// The engine's static input API over the current engine's InputSystem.
// Button 0 is the primary pointer: the first touch when a finger is down, the left mouse button otherwise.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch for a bad index
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, origin bottom-left; z is 0

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);

    static float GetAxis(const std::string& name);
    static const std::string& inputString();  // typed this frame (see InputSystem::inputString)
    static float GetAxisRaw(const std::string& name);
    static Vector3 acceleration();
};

}  // namespace mw
