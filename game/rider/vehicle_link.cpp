/*
 * Forwards the rider's commands to the controller input that Bind finds in the scene. While none
 * is bound, the commands do nothing and DriverHolds reads mouse button 0 instead.
 */
#include "game/rider/vehicle_link.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "vehicle/input/car_controller_input.h"

namespace mw {

void VehicleLink::Bind(GameObject& monowheel) {
    input_ = monowheel.scene()->FindObjectOfType<CarControllerInput>(true);
    // A miss is logged and play goes on, since the calls below test input_ first.
    if (!input_) Log::Error(Log::Cat("[", monowheel.name(), "] Monowheel: scene without CarControllerInput"));
}

bool VehicleLink::DriverHolds() const { return input_ ? input_->DriverHolds() : Input::GetMouseButton(0); }

void VehicleLink::ChangeView() {
    if (input_) input_->ChangeView();
}

void VehicleLink::ResetCar(Transform* pos, bool isStart) {
    if (input_) input_->ResetCar(pos, isStart);
}

void VehicleLink::LockControll(bool isLock) {
    if (input_) input_->LockControll(isLock);
}

}  // namespace mw
