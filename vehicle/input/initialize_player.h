#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

class CarController;

// Base of the per-player components: binds the component to a vehicle and keeps its object
// active only while bound.
class InitializePlayer : public Component {
    MW_TYPE(InitializePlayer)
public:
    Ref<VehicleController> TargetVehicle;  // bound before the first frame when set

    VehicleController* Vehicle() const { return vehicle_.get(); }
    // The bound vehicle when it is a car.
    CarController* Car() const { return vehicle_ ? vehicle_->AsCarController() : nullptr; }
    bool IsInitialized() const { return isInitialized_; }

    void Start() override;
    virtual bool Initialize(VehicleController* vehicle);
    virtual void Uninitialize();

    template <class R>
    static void Reflect(R& r) {
        r.Field("TargetVehicle", &InitializePlayer::TargetVehicle);
    }

private:
    Ref<VehicleController> vehicle_;
    bool isInitialized_ = false;
};

}  // namespace mw
