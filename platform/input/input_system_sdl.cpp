// The window's side of the input: SDL events into the input queue, and the accelerometer.
#include <SDL2/SDL.h>

#include "platform/input/input_system.h"
#include "platform/render/window.h"

namespace mw {
namespace {

// Letters, digits and function keys map by their offset from the first of the group, so KeyCode
// must keep each of these groups consecutive: SDLK_c is two past SDLK_a and becomes KeyCode::A +
// 2. A key with no match gives None, which HandleSdlEvent drops.
KeyCode FromSdlKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right, while the engine uses 0 left, 1 right, 2 middle, so
// the value cannot be passed through. Other buttons give -1, and the caller drops them.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Mouse coordinates are in window points; scale them to drawable pixels and flip y.
Vector2 MousePixels(Uint32 windowId, int x, int y, int widthPixels, int heightPixels) {
    // The scale stays 1 when the window is not found or has no size, which also avoids a division
    // by zero.
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(widthPixels) / w;
            scaleY = static_cast<float>(heightPixels) / h;
        }
    }
    // With a window of 800x600 points and a drawable of 1600x1200 pixels, the point (100, 150)
    // becomes (200, 900).
    return {x * scaleX, heightPixels - y * scaleY};
}

}  // namespace

// The sizes are drawable pixels, not window points. Input is queued through the FromPlayer methods
// rather than Enqueue, so that the tap sees it too.
void InputSystem::HandleSdlEvent(const SDL_Event& e, int widthPixels, int heightPixels) {
    using Kind = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
            EnqueueFromPlayer(InputEvent::Pointer(Kind::MouseMove, 0,
                                        MousePixels(e.motion.windowID, e.motion.x, e.motion.y, widthPixels, heightPixels)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButtonIndex(e.button.button);
            // SDL also sends mouse events made from touches; without this test one finger would
            // count as both a touch and a click.
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return;
            EnqueueFromPlayer(InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button,
                                        MousePixels(e.button.windowID, e.button.x, e.button.y, widthPixels, heightPixels)));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : (e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove);
            // Finger coordinates are fractions of the window from 0 to 1, so they need no
            // point-to-pixel scale: y = 0.25 in a height of 1000 gives 750 from the bottom.
            Vector2 position(e.tfinger.x * widthPixels, (1.0f - e.tfinger.y) * heightPixels);
            EnqueueFromPlayer(InputEvent::Pointer(kind, static_cast<int>(e.tfinger.fingerId), position));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is not a new press. Repeated characters still arrive
            // through SDL_TEXTINPUT.
            if (e.key.repeat) return;
            KeyCode key = FromSdlKey(e.key.keysym.sym);
            if (key != KeyCode::None) EnqueueFromPlayer(InputEvent::Key(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
            return;
        }
        case SDL_TEXTINPUT:
            EnqueueTextFromPlayer(e.text.text);
            return;
        case SDL_SENSORUPDATE: {
            // Readings from a sensor other than the one opened here are ignored.
            if (!sensor_ || e.sensor.which != SDL_SensorGetInstanceID(sensor_)) return;
            // SDL reports m/s^2 with the device's sense; the engine reports g with the opposite sense.
            const float* d = e.sensor.data;
            // A reading of 9.80665 on one axis becomes -1 on that axis.
            EnqueueFromPlayer(InputEvent::Tilt(Vector3(d[0], d[1], d[2]) * (-1.0f / SDL_STANDARD_GRAVITY)));
            return;
        }
        default:
            return;
    }
}

// Replaces both callbacks at once; an empty function turns its tap off.
void InputSystem::TapPlayerInput(std::function<void(const InputEvent&)> onEvent,
                                 std::function<void(const std::string&)> onText) {
    windowEventTap_ = std::move(onEvent);
    windowTextTap_ = std::move(onText);
}

// The tap runs at once, before the event is queued, so it sees the events in queue order and ahead
// of the input phase that applies them.
void InputSystem::EnqueueFromPlayer(const InputEvent& event) {
    if (windowEventTap_) windowEventTap_(event);
    Enqueue(event);
}

void InputSystem::EnqueueTextFromPlayer(const std::string& text) {
    if (windowTextTap_) windowTextTap_(text);
    EnqueueText(text);
}

// The listener keeps this system and the window by reference, so both must exist whenever it is
// called. The drawable size is read per event, so a resize counts from the next event on.
int InputSystem::ListenTo(Window& window) {
    return window.AddEventListener([this, &window](const void* event) {
        HandleSdlEvent(*static_cast<const SDL_Event*>(event), window.drawableWidth(), window.drawableHeight());
    });
}

bool InputSystem::OpenAccelerometer() {
    // A repeated call must not initialize the subsystem again, because CloseAccelerometer gives
    // back only one initialization.
    if (sensor_) return true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        // A sensor that fails to open does not end the search; the next accelerometer is tried.
        if (sensor_) return true;
    }
    // Balances the initialization above, so the subsystem is held only while sensor_ is set.
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return false;
}

// The sensor is closed before its subsystem is shut down. Clearing the pointer makes a second call
// do nothing and lets OpenAccelerometer start afresh.
void InputSystem::CloseAccelerometer() {
    if (!sensor_) return;
    SDL_SensorClose(sensor_);
    sensor_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

InputSystem::~InputSystem() { CloseAccelerometer(); }

}  // namespace mw
