/*
 * Start binds a preset TargetVehicle or, with no vehicle and no earlier binding, switches the
 * object off.
 */
#include "vehicle/input/initialize_player.h"

#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(InitializePlayer);

void InitializePlayer::Start() {
    if (TargetVehicle) {
        if (!isInitialized_) Initialize(TargetVehicle);
    } else if (!isInitialized_) {
        gameObject()->SetActive(false);
    }
}

bool InitializePlayer::Initialize(VehicleController* vehicle) {
    // Releases the old binding through the virtual call, so a subclass's own Uninitialize runs
    // before the new vehicle is stored.
    if (isInitialized_) Uninitialize();
    gameObject()->SetActive(true);
    vehicle_ = vehicle;
    isInitialized_ = vehicle != nullptr;
    if (!vehicle) Log::Error("Error initialize player: Car is null");
    return isInitialized_;
}

void InitializePlayer::Uninitialize() {
    vehicle_ = nullptr;
    isInitialized_ = false;
    gameObject()->SetActive(false);
}

}  // namespace mw
