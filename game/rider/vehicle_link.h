#pragma once
#include "platform/core/object.h"

namespace mw {

class CarControllerInput;
class GameObject;
class Transform;

// The few calls the rider makes into the scene's car controller input (and through it the car).
class VehicleLink {
public:
    // Looks up the scene's controller input; an error names the monowheel when there is none.
    void Bind(GameObject& monowheel);

    // Whether the driver holds the controls (finger on the game or riding keys), as the input sees
    // them; the bare pointer when the scene has no input.
    bool DriverHolds() const;
    void ChangeView();
    // The car stops and goes back upright to its own reset point, whatever it is given.
    void ResetCar(Transform* pos, bool isStart);
    void LockControll(bool isLock);

    CarControllerInput* input() const { return input_.get(); }

private:
    Ref<CarControllerInput> input_;
};

}  // namespace mw
