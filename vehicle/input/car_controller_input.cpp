/*
 * Turns touch and keyboard input into the throttle, brake, steering and hand brake values that the
 * bound car reads through its control interface. Each frame Update picks one source, the finger
 * before the keys, and both end in Drive or Release, which write the same command fields. Steering
 * goes through a target that the reported value follows gradually. Initialize must bind a car
 * before gear changes have an effect.
 */
#include "vehicle/input/car_controller_input.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_system.h"
#include "vehicle/sim/car_controller.h"

namespace mw {

MW_REGISTER_TYPE(CarControllerInput);

bool CarControllerInput::FingerOnWidget() { return UiSystem::Get().eventSystem().pressTakenByWidget(); }

// Uses the same priority as Update: on the frame the finger lifts, held keys don't count yet.
bool CarControllerInput::DriverHolds() const {
    if (FingerOnWidget()) return false;
    if (Input::GetMouseButton(0)) return true;
    if (Input::GetMouseButtonUp(0) || HorizontalAxis.empty() || VerticalAxis.empty()) return false;
    return Input::GetAxisRaw(HorizontalAxis) != 0.0f || Input::GetAxisRaw(VerticalAxis) != 0.0f;
}

void CarControllerInput::Update() {
    // Runs before the lock check, so the steering still settles on its target while input is
    // ignored. At speed 10 a 0.02 s frame moves it by at most 0.2.
    horizontal_ = Mathf::MoveTowards(horizontal_, TargetHorizontal, HorizontalChangeSpeed * Time::deltaTime());
    // A press on a button is the button's: it neither drives nor releases the car.
    if (isLock_ || FingerOnWidget()) return;
    bool fingerDown = Input::GetMouseButtonDown(0);
    bool fingerHeld = Input::GetMouseButton(0);
    bool fingerUp = Input::GetMouseButtonUp(0);
    if (fingerDown || fingerHeld || fingerUp) {
        if (fingerDown) handBrake_ = false;
        if (fingerHeld) DriveByStick();
        // Comes last, so a press and lift within one frame still ends with the hand brake on.
        if (fingerUp) Release();
        keysDriving_ = false;
    } else {
        DriveByKeys();
    }
}

Vector2 CarControllerInput::StickDeflection() {
    if (joystick) return joystick->Direction();
    // A held finger asks every frame, so the flag keeps the error to one log entry.
    if (!missingStickLogged_) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] CarControllerInput without joystick"));
        missingStickLogged_ = true;
    }
    return Vector2::zero();
}

void CarControllerInput::DriveByStick() {
    Vector2 stick = StickDeflection();
    Drive(stick.x * sensetivety, stick.y);
}

// Arrows and WASD while no finger is down, as the stick at full deflection; letting go of the keys
// stops the car like a lifted finger.
void CarControllerInput::DriveByKeys() {
    if (HorizontalAxis.empty() || VerticalAxis.empty()) return;
    float steer = Input::GetAxis(HorizontalAxis) * sensetivety;
    float vertical = Input::GetAxis(VerticalAxis);
    if (steer != 0.0f || vertical != 0.0f) {
        handBrake_ = false;
        Drive(steer, vertical);
        // Remembered so that Release runs once when the keys go idle; on later idle frames, values
        // set through the setters stay untouched.
        keysDriving_ = true;
    } else if (keysDriving_) {
        Release();
        keysDriving_ = false;
    }
}

void CarControllerInput::Drive(float steer, float vertical) {
    TargetHorizontal = steer;
    // One signed value feeds two commands: 0.6 gives throttle 0.6 and brake 0, -0.4 gives throttle
    // 0 and brake 0.4.
    acceleration_ = Mathf::Clamp(vertical, 0.0f, 1.0f);
    brakeReverse_ = vertical < 0.0f ? Mathf::Min(-vertical, 1.0f) : 0.0f;
}

void CarControllerInput::Release() {
    TargetHorizontal = 0.0f;
    brakeReverse_ = 0.0f;
    acceleration_ = 0.0f;
    handBrake_ = true;
}

void CarControllerInput::LockControll(bool isLocked) {
    if (joystick) joystick->gameObject()->SetActive(false);
    isLock_ = isLocked;
    // Set on unlocking too; the next finger press or driving key lets it go.
    handBrake_ = true;
}

void CarControllerInput::ResetCar(Transform* resetPos, bool isStart) {
    if (!Vehicle()) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] ResetCar without a bound vehicle"));
        return;
    }
    Vehicle()->ResetVehicle(resetPos, isStart);
}

void CarControllerInput::RestoreCar() {
    if (!Vehicle()) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] RestoreCar without a bound vehicle"));
        return;
    }
    Vehicle()->RestoreVehicle();
}

void CarControllerInput::NextGear() {
    if (CarController* car = Car()) car->NextGear();
}

void CarControllerInput::PrevGear() {
    if (CarController* car = Car()) car->PrevGear();
}

// Takes over the car's control. (A race or drift driver on the car would keep it; there are no
// AI drivers yet, so every control source is replaced.)
bool CarControllerInput::Initialize(VehicleController* vehicle) {
    InitializePlayer::Initialize(vehicle);
    IsFirstPlayer = true;
    if (CarController* car = Car()) car->SetCarControl(this);
    return IsInitialized();
}

void CarControllerInput::Uninitialize() {
    // Gives up control only if this component still holds it, so a source set later stays in
    // place.
    if (CarController* car = Car(); car && car->CarControl() == this) car->SetCarControl(nullptr);
    InitializePlayer::Uninitialize();
}

}  // namespace mw
