/*
 * Drives a wheel from a floating joystick. Update reads touch and stick and adjusts the spin and
 * movement speeds; FixedUpdate then turns the object and sets the body's velocity from those
 * values while the touch is held.
 */
#include "game/rider/wheel_movement.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/tween/transform_tween.h"

namespace mw {
MW_REGISTER_TYPE(WheelMovement);

namespace {
constexpr float kMinSecondsPerTurn = 0.2f;
constexpr float kMaxSpeedMovement = 15.0f;
constexpr float kSlowSpeedMovement = 5.0f;
constexpr float kReleasedSecondsPerTurn = 2.0f;
}  // namespace

void WheelMovement::Start() {
    _rb = gameObject()->GetComponent<Rigidbody>();
    _joystick = gameObject()->scene()->FindObjectOfType<FloatingJoystick>();
}

// The per-frame steps below (0.005, 0.05, 0.1) make the feel depend on the frame rate.
void WheelMovement::Update() {
    if (isControll) SpinWheel();
    if (Input::GetMouseButton(0)) {
        isControll = true;
        ReadStick();
        // speed is the seconds per turn, so lowering it spins the wheel faster: from 2.0 to 0.2
        // takes about 360 frames.
        if (speed > kMinSecondsPerTurn) speed -= 0.005f;
        if (speedMovement < kMaxSpeedMovement) speedMovement += 0.05f;
    }
    if (Input::GetMouseButtonUp(0)) {
        isControll = false;
        speed = kReleasedSecondsPerTurn;
    } else if (isControll) {
        // Returns while held, or the 0.1 loss below would outweigh the 0.05 gained above.
        return;
    }
    if (speedMovement > kSlowSpeedMovement) speedMovement -= 0.1f;
}

void WheelMovement::FixedUpdate() {
    // After a release the velocity is no longer written, so the body moves on under physics alone.
    if (!isControll) return;
    Vector3 heading = Vector3::right() * xInput + Vector3::forward() * yInput;
    // A centred stick gives no direction to look in, so the last heading stays.
    if (heading.sqrMagnitude() > 0.0f)
        transform()->LookAt(transform()->position() + heading * speedRotate * Time::deltaTime());
    if (!_rb) return;
    // The vertical velocity is kept, so gravity still acts on the body.
    _rb->SetVelocity(Vector3(xInput * speedMovement, _rb->velocity().y, yInput * speedMovement));
}

void WheelMovement::SpinWheel() {
    if (!wheelOrbit) return;
    TransformTween::LocalRotate(wheelOrbit.get(), Vector3(0.0f, 0.0f, -359.0f), speed)
        .SetRelative()
        .SetEase(Ease::Linear);
}

void WheelMovement::ReadStick() {
    if (!_joystick) return;
    xInput = _joystick->Horizontal();
    yInput = _joystick->Vertical();
}

}  // namespace mw
