/*
 * Stores clamped commands for the car to read through ICarControl, and at Start binds itself to
 * the CarController on the same object, if any.
 */
#include "vehicle/sim/scripted_car_control.h"

#include "platform/math/mathf.h"
#include "vehicle/sim/car_controller.h"

namespace mw {

MW_REGISTER_TYPE(ScriptedCarControl);

void ScriptedCarControl::Set(float throttle, float brake, float steer, bool handBrakeOn) {
    // A throttle of 1.5 is stored as 1.
    acceleration = Mathf::Clamp01(throttle);
    brakeReverse = Mathf::Clamp01(brake);
    horizontal = Mathf::Clamp(steer, -1.0f, 1.0f);
    handBrake = handBrakeOn;
}

void ScriptedCarControl::Start() {
    if (CarController* car = GetComponent<CarController>()) car->SetCarControl(this);
}

}  // namespace mw
