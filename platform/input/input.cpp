/*
 * Answers static input queries from the InputSystem, holding no state of its own. Button 0 and the
 * pointer position come from the first touch while the touch list has one, and from the mouse
 * otherwise. Key names are turned into key codes before the lookup.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace mw {
namespace {

// The pointer aims into the InputSystem's own list, so use it at once and don't keep it across
// frames.
const Touch* PrimaryTouch() {
    const auto& touches = InputSystem::Get().touches();
    return touches.empty() ? nullptr : &touches.front();
}

}  // namespace

int Input::touchCount() { return static_cast<int>(InputSystem::Get().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Get().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}

bool Input::GetMouseButtonDown(int button) {
    // Any touch in the list hides the left mouse button completely; other buttons always read the
    // mouse.
    if (const Touch* t = button == 0 ? PrimaryTouch() : nullptr) return t->phase == TouchPhase::Began;
    return InputSystem::Get().MouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    // A touch stays listed during the frame it ends, so the phase decides: in that frame this is
    // false and GetMouseButtonUp is true.
    if (const Touch* t = button == 0 ? PrimaryTouch() : nullptr)
        return t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    return InputSystem::Get().MouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
    if (const Touch* t = button == 0 ? PrimaryTouch() : nullptr)
        return t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    return InputSystem::Get().MouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    // On the release frame the ended touch is still listed, so its last position is returned
    // rather than the mouse's.
    Vector2 p = PrimaryTouch() ? PrimaryTouch()->position : InputSystem::Get().mousePosition();
    return {p.x, p.y, 0.0f};
}

bool Input::GetKey(KeyCode key) { return InputSystem::Get().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Get().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Get().KeyUp(key); }
bool Input::GetKey(const std::string& name) { return GetKey(KeyCodeFromName(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(KeyCodeFromName(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(KeyCodeFromName(name)); }

float Input::GetAxis(const std::string& name) { return InputSystem::Get().Axis(name, false); }
float Input::GetAxisRaw(const std::string& name) { return InputSystem::Get().Axis(name, true); }
const std::string& Input::inputString() { return InputSystem::Get().inputString(); }
Vector3 Input::acceleration() { return InputSystem::Get().acceleration(); }

}  // namespace mw
