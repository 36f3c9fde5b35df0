#pragma once
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/floating_joystick.h"

namespace mw {

// A plain mover: drives its rigid body straight from the floating stick and spins wheelOrbit.
class WheelMovement : public Component {
    MW_TYPE(WheelMovement)
public:
    Ref<Transform> wheelOrbit;
    float speed = 2.0f;           // s per wheel turn
    float speedMovement = 5.0f;   // m/s over the ground
    float speedRotate = 5.0f;
    float xInput = 0.0f;
    float yInput = 0.0f;
    bool isControll = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("wheelOrbit", &WheelMovement::wheelOrbit)
            .Field("speed", &WheelMovement::speed)
            .Field("speedMovement", &WheelMovement::speedMovement)
            .Field("speedRotate", &WheelMovement::speedRotate);
    }

private:
    void SpinWheel();
    void ReadStick();

    Ref<Rigidbody> _rb;
    Ref<FloatingJoystick> _joystick;
};

}  // namespace mw
