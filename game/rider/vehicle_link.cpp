#include "game/rider/vehicle_link.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

void VehicleLink::Bind(GameObject& monowheel) {
    vehicle_ = monowheel.GetComponentInParent<VehicleController>();
    if (!vehicle_) Log::Error(Log::Cat("[", monowheel.name(), "] Monowheel: VehicleController not found"));
}

void VehicleLink::ChangeView() { ++viewChanges_; }

void VehicleLink::ResetCar(Transform* pos, bool isStart) {
    // A car's reset always ends at its reset point, whatever it is given.
    if (vehicle_) vehicle_->ResetVehicle(pos, false);
    (void)isStart;
}

void VehicleLink::LockControll(bool isLock) { locked_ = isLock; }

}  // namespace mw
