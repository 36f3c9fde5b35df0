/*
 * Updates the spin after the frame's other work and turns only the view about its right axis;
 * without a collider or a visible vehicle, the last pose stays.
 */
#include "vehicle/sim/bike_wheel.h"

#include "platform/physics/wheel_collider.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

MW_REGISTER_TYPE(BikeWheel);

void BikeWheel::LateUpdate() {
    if (!wheelCollider || !Vehicle || !Vehicle->VehicleIsVisible()) return;
    ReadPose();
    AdvanceSpin();
    if (WheelView) WheelView->SetLocalRotation(Quaternion::AngleAxis(CurrentRotateAngle, Vector3::right()));
}

void BikeWheel::MoveObject(Vector3 damageVelocity) {
    Wheel::MoveObject(damageVelocity);
    if (WheelView) WheelView->SetLocalPosition(WheelView->localPosition() + damageVelocity);
}

}  // namespace mw
