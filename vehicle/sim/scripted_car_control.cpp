/*
 * Stores scripted driving commands, limited to their valid ranges, until they are replaced.
 */
#include "vehicle/sim/scripted_car_control.h"

#include "platform/math/mathf.h"

namespace mw {

MW_REGISTER_TYPE(ScriptedCarControl);

// Leaves pitch and boost as they were; a steer of -2 is stored as -1.
void ScriptedCarControl::Set(float throttle, float brake, float steer, bool handBrakeOn) {
    acceleration = Mathf::Clamp01(throttle);
    brakeReverse = Mathf::Clamp01(brake);
    horizontal = Mathf::Clamp(steer, -1.0f, 1.0f);
    handBrake = handBrakeOn;
}

}  // namespace mw
