#pragma once
#include <string>

#include "platform/core/event.h"
#include "platform/math/vector2.h"
#include "platform/ui/floating_joystick.h"
#include "vehicle/input/initialize_player.h"
#include "vehicle/sim/i_car_control.h"

namespace mw {

class Transform;

// The player's control source: one finger on the floating stick gives throttle (up), brake and
// reverse (down) and steering; lifting it zeroes the commands and pulls the hand brake. Without a
// finger down, the keyboard axes drive the same way (desktop fallback). Also forwards the buttons'
// commands to the bound car and raises the camera's view change.
class CarControllerInput : public InitializePlayer, public ICarControl {
    MW_TYPE(CarControllerInput)
public:
    float HorizontalChangeSpeed = 10.0f;  // per second
    Ref<FloatingJoystick> joystick;
    float sensetivety = 0.0f;  // 0..1 steering gain on the stick's horizontal deflection
    std::string HorizontalAxis = "Horizontal";  // keyboard fallback; empty turns it off
    std::string VerticalAxis = "Vertical";

    float TargetHorizontal = 0.0f;  // the steering follows it at HorizontalChangeSpeed
    Vector2 ViewDelta;              // degrees of manual look this frame
    bool ManualCameraRotation = false;
    bool IsFirstPlayer = false;
    Event<> OnChangeViewAction;

    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return horizontal_; }
    float Pitch() const override { return pitch_; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }
    bool isLock() const { return isLock_; }
    // Whether the driver holds the controls this frame: a finger on the game's touch surface (a
    // press on a button is the button's), or, while no finger is down, a riding key (arrows, WASD).
    bool DriverHolds() const;

    void SetAcceleration(float value) { acceleration_ = value; }
    void SetBrakeReverse(float value) { brakeReverse_ = value; }
    void SetPitch(float value) { pitch_ = value; }
    void SetHandBrake(bool value) { handBrake_ = value; }
    void SetBoost(bool value) { boost_ = value; }
    void SetSteer(float value) { TargetHorizontal = value; }
    void SetViewDelta(Vector2 value) { ViewDelta = value; }

    void NextGear();
    void PrevGear();
    // The bound vehicle's reset (a car always goes back to its own start point).
    void ResetCar(Transform* resetPos, bool isStart);
    void RestoreCar();
    void ChangeView() { OnChangeViewAction.Invoke(); }
    // Hides the stick, pulls the hand brake and, when locked, freezes the commands.
    void LockControll(bool isLocked);

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        InitializePlayer::Reflect(r);
        r.Field("HorizontalChangeSpeed", &CarControllerInput::HorizontalChangeSpeed)
            .Field("joystick", &CarControllerInput::joystick)
            .Field("sensetivety", &CarControllerInput::sensetivety)
            .Field("HorizontalAxis", &CarControllerInput::HorizontalAxis)
            .Field("VerticalAxis", &CarControllerInput::VerticalAxis)
            .Method("ChangeView", &CarControllerInput::ChangeView)
            .Method("NextGear", &CarControllerInput::NextGear)
            .Method("PrevGear", &CarControllerInput::PrevGear)
            .Method("RestoreCar", &CarControllerInput::RestoreCar)
            .Method("LockControll", &CarControllerInput::LockControll)
            .Method("SetHandBrake", &CarControllerInput::SetHandBrake)
            .Method("SetBoost", &CarControllerInput::SetBoost);
    }

private:
    static bool FingerOnWidget();
    void DriveByStick();
    void DriveByKeys();
    void Drive(float steer, float vertical);
    void Release();
    Vector2 StickDeflection();

    float horizontal_ = 0.0f;
    float acceleration_ = 0.0f;
    float brakeReverse_ = 0.0f;
    float pitch_ = 0.0f;
    bool handBrake_ = false;
    bool boost_ = false;
    bool isLock_ = false;
    bool keysDriving_ = false;
    bool missingStickLogged_ = false;
};

}  // namespace mw
