#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/input/input_event.h"
#include "platform/input/touch.h"

union SDL_Event;
struct _SDL_Sensor;

namespace mw {

class Window;

// The engine-wide input state. The window and the console commands queue raw events;
// the input phase of each frame applies them, so both take the same path.
// Game code reads it through the static facade Input.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The current engine's input system (added on first use).
    static InputSystem& Get();

    void Enqueue(const InputEvent& event);
    // Characters typed (the window's text input, UTF-8), applied with the next input phase.
    void EnqueueText(const std::string& text);
    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -100; }  // before the widgets read the pointer

    // Translates one window event (mouse, finger, keyboard, sensor) into the queue.
    // windowHeightPixels flips SDL's top-left origin to ours.
    void HandleSdlEvent(const SDL_Event& event, int windowWidthPixels, int windowHeightPixels);
    // Feeds the window's events into the queue from now on; returns the listener's id in the window.
    int ListenTo(Window& window);
    // The player's input: the window's events, or those of a bot playing in the player's place.
    // Queued like the rest, and seen by the tap as they are queued (a recording of the run).
    void EnqueueFromPlayer(const InputEvent& event);
    void EnqueueTextFromPlayer(const std::string& text);
    void TapPlayerInput(std::function<void(const InputEvent&)> onEvent, std::function<void(const std::string&)> onText);
    // Opens the device's accelerometer through SDL when it has one; false otherwise
    // (then the tilt keys J/L and I/K tilt it).
    bool OpenAccelerometer();
    bool hasAccelerometer() const { return sensor_ != nullptr; }

    const std::vector<Touch>& touches() const { return touches_; }
    bool Key(KeyCode key) const { return keys_[Index(key)].held; }
    bool KeyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool KeyUp(KeyCode key) const { return keys_[Index(key)].up; }
    bool MouseButton(int button) const { return ValidButton(button) && mouse_[button].held; }
    bool MouseButtonDown(int button) const { return ValidButton(button) && mouse_[button].down; }
    bool MouseButtonUp(int button) const { return ValidButton(button) && mouse_[button].up; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector3 acceleration() const;
    // A named axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y"); 0 with an error for an unknown name.
    float Axis(const std::string& name, bool raw) const;
    // What was typed this frame, UTF-8: the text, and '\b' for Backspace and '\n' for Return;
    // while the keyboard is captured also '\x1b' for Escape.
    const std::string& inputString() const { return inputString_; }
    // While captured (a text field has the keyboard), keys change nothing the game reads: no key
    // is held, down or up, and the key axes rest; only inputString sees them.
    void SetKeyboardCaptured(bool captured);
    bool keyboardCaptured() const { return keyboardCaptured_; }

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    struct KeyAxis {
        std::string name;
        std::array<KeyCode, 2> positive;
        std::array<KeyCode, 2> negative;
        float value = 0.0f;
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < 3; }
    void BeginFrame();
    // False when the event must wait for the next frame (it would undo a change of this frame).
    bool Apply(const InputEvent& event);
    bool ApplyKey(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    static bool Press(ButtonState& state);
    static bool Release(ButtonState& state);
    float RawAxis(const KeyAxis& axis) const;
    void UpdateAxes(float deltaSeconds);
    void CloseAccelerometer();

    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<ButtonState, 3> mouse_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector3 tilt_;  // from the sensor or the tilt command
    std::vector<KeyAxis> axes_;
    _SDL_Sensor* sensor_ = nullptr;
    std::string pendingText_;
    std::string inputString_;
    bool keyboardCaptured_ = false;
    std::function<void(const InputEvent&)> windowEventTap_;
    std::function<void(const std::string&)> windowTextTap_;
};

}  // namespace mw
