/*
 * Turns queued raw events into per-frame touch, mouse, key, axis and tilt state. In the input
 * phase, BeginFrame clears last frame's edges, queued events are applied in order, and the key
 * axes are then moved towards the keys held. An event that would hide an edge already set this
 * frame is refused; it and everything behind it wait for the next frame. This way a quick press
 * and release are both seen by code that polls once per frame.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace mw {
namespace {

// Smoothing of the key axes, in units per second.
constexpr float kAxisSensitivity = 3.0f;
// At 3 units per second, a full axis returns to 0 in a third of a second.
constexpr float kAxisGravity = 3.0f;
// Mouse axes: pixels of movement to axis units.
constexpr float kMouseAxisScale = 0.1f;

}  // namespace

InputSystem::InputSystem() {
    axes_.push_back({"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}});
    axes_.push_back({"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}});
}

// Needs a current engine; the console commands check Engine::HasCurrent before they call this.
InputSystem& InputSystem::Get() { return Engine::Current().GetOrAddSystem<InputSystem>(); }

void InputSystem::Enqueue(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::EnqueueText(const std::string& text) { pendingText_ += text; }

void InputSystem::SetKeyboardCaptured(bool captured) {
    keyboardCaptured_ = captured;
    // Keys held at this moment are forgotten without an up edge, because their KeyUp may arrive
    // during capture, when ApplyKey leaves keys_ alone.
    if (captured)
        for (ButtonState& k : keys_) k = ButtonState{};
}

void InputSystem::OnPhase(FramePhase phase, float /*deltaSeconds*/) {
    if (phase != FramePhase::Input) return;
    BeginFrame();
    // Must come before the events are applied, since ApplyKey appends control characters to this
    // string.
    inputString_ = std::exchange(pendingText_, std::string());
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    // Removes just the applied events; a refused one becomes the front of the queue and is tried
    // first next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    // Runs after the events, so the axes already respond to keys pressed this frame.
    UpdateAxes(Time::unscaledDeltaTime());
}

void InputSystem::BeginFrame() {
    // Ended touches are dropped here rather than when they end, so they stay visible for one whole
    // frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    for (ButtonState& k : keys_) k.down = k.up = false;
    for (ButtonState& b : mouse_) b.down = b.up = false;
    mouseDelta_ = Vector2::zero();
}

// Returns false when the button was released this frame, which postpones the event. For down, up,
// down queued together, frame 1 shows down, frame 2 up and frame 3 down again. A repeated press
// while held is accepted but sets no new down edge.
bool InputSystem::Press(ButtonState& state) {
    if (state.up) return false;
    if (!state.held) state.down = true;
    state.held = true;
    return true;
}

// The mirror of Press: refused in the frame of the down edge. Releasing a button that isn't held
// is accepted and sets no up edge.
bool InputSystem::Release(ButtonState& state) {
    if (state.down) return false;
    if (state.held) state.up = true;
    state.held = false;
    return true;
}

bool InputSystem::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            return ApplyTouch(event);
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (event.kind != Kind::MouseMove) {
                // Returning true discards the event; false would leave it blocking the queue for
                // good.
                if (!ValidButton(event.id)) return true;
                ButtonState& button = mouse_[event.id];
                if (!(event.kind == Kind::MouseDown ? Press(button) : Release(button))) return false;
            }
            // Reached only once the button change is accepted, so a postponed event adds its
            // movement once. Several moves in a frame add up.
            mouseDelta_ += event.position - mousePosition_;
            mousePosition_ = event.position;
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyKey(event);
        case Kind::Acceleration:
            tilt_ = event.acceleration;
            return true;
    }
    return true;
}

bool InputSystem::ApplyKey(const InputEvent& event) {
    bool down = event.kind == InputEvent::Kind::KeyDown;
    // Under capture the key state stays untouched, yet the control characters below are still
    // added for text entry.
    if (!keyboardCaptured_ && event.key != KeyCode::None) {
        ButtonState& state = keys_[Index(event.key)];
        // Returning before the characters are appended keeps a postponed key from being typed
        // twice.
        if (!(down ? Press(state) : Release(state))) return false;
    }
    if (!down) return true;
    if (event.key == KeyCode::Backspace) inputString_ += '\b';
    if (event.key == KeyCode::Return) inputString_ += '\n';
    if (event.key == KeyCode::Escape && keyboardCaptured_) inputString_ += '\x1b';
    return true;
}

bool InputSystem::ApplyTouch(const InputEvent& event) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.id; });
    Touch* touch = it == touches_.end() ? nullptr : &*it;
    bool ended = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
    switch (event.kind) {
        case InputEvent::Kind::TouchDown:
            if (ended) return false;  // a new touch of the same finger starts next frame
            if (!touch) {
                touches_.push_back({event.id, event.position, Vector2::zero(), TouchPhase::Began});
                return true;
            }
            [[fallthrough]];  // already down: a move
        case InputEvent::Kind::TouchMove:
            if (!touch || ended) return true;
            // Sums the moves of one frame: from x 10 to 13 to 18 gives a delta of 8.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // Only Stationary turns into Moved, so a touch that moves in its first frame still
            // reports Began.
            if (touch->phase == TouchPhase::Stationary && !(touch->deltaPosition == Vector2::zero()))
                touch->phase = TouchPhase::Moved;
            return true;
        case InputEvent::Kind::TouchUp:
            if (!touch || ended) return true;
            if (touch->phase == TouchPhase::Began) return false;  // let the frame see Began first
            touch->phase = TouchPhase::Ended;
            return true;
        default:
            return true;
    }
}

// Opposite keys cancel: RightArrow with A gives 1 - 1 = 0. Holding both positive keys still gives
// 1.
float InputSystem::RawAxis(const KeyAxis& axis) const {
    auto any = [this](const std::array<KeyCode, 2>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return Key(k); });
    };
    return (any(axis.positive) ? 1.0f : 0.0f) - (any(axis.negative) ? 1.0f : 0.0f);
}

void InputSystem::UpdateAxes(float deltaSeconds) {
    for (KeyAxis& axis : axes_) {
        float target = RawAxis(axis);
        if (target == 0.0f) {
            axis.value = Mathf::MoveTowards(axis.value, 0.0f, kAxisGravity * deltaSeconds);
            continue;
        }
        // With value 0.5 and target -1 the product is negative, so the axis restarts from 0; a
        // 0.02 s frame then brings it to -0.06.
        if (axis.value * target < 0.0f) axis.value = 0.0f;  // snap on reversal
        axis.value = Mathf::MoveTowards(axis.value, target, kAxisSensitivity * deltaSeconds);
    }
}

float InputSystem::Axis(const std::string& name, bool raw) const {
    // Mouse axes ignore raw and aren't smoothed: 5 pixels this frame read as 0.5.
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    for (const KeyAxis& axis : axes_)
        if (axis.name == name) return raw ? RawAxis(axis) : axis.value;
    Log::Error("Input axis " + name + " is not set up");
    return 0.0f;
}

Vector3 InputSystem::acceleration() const {
    if (sensor_) return tilt_;
    auto keyTilt = [this](KeyCode positive, KeyCode negative) {
        return (Key(positive) ? 1.0f : 0.0f) - (Key(negative) ? 1.0f : 0.0f);
    };
    Vector3 tilt = tilt_ + Vector3(keyTilt(KeyCode::L, KeyCode::J), keyTilt(KeyCode::I, KeyCode::K), 0.0f);
    // Only x and y are limited: a tilt of 0.4 with L held sums to 1.4 and reads 1.
    return {Mathf::Clamp(tilt.x, -1.0f, 1.0f), Mathf::Clamp(tilt.y, -1.0f, 1.0f), tilt.z};
}

}  // namespace mw
