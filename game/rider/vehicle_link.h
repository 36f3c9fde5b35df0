#pragma once
#include "platform/core/object.h"

namespace mw {

class GameObject;
class Transform;
class VehicleController;

// The few calls the rider makes into the vehicle it sits on and the scene's car controller input.
class VehicleLink {
public:
    // Looks up the vehicle on the monowheel or above it, and the scene's controller input.
    void Bind(GameObject& monowheel);

    void ChangeView();
    // Stops the vehicle and puts it upright back at its reset point.
    void ResetCar(Transform* pos, bool isStart);
    void LockControll(bool isLock);

    int viewChanges() const { return viewChanges_; }
    bool locked() const { return locked_; }
    VehicleController* vehicle() const { return vehicle_.get(); }

private:
    Ref<VehicleController> vehicle_;
    int viewChanges_ = 0;
    bool locked_ = false;
};

}  // namespace mw
