#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/input/car_controller_input.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

class Monowheel;

// On the monowheel's vehicle: driven nose first against a wall it cannot steer away from (a car's
// steering needs speed), it backs off a little and turns on the spot about its wheel, to the
// stick's side or else towards the road ahead, until it rides off.
class WallEscape : public Component {
    MW_TYPE(WallEscape)
public:
    float blockedDistance = 0.25f;  // m: driven no further than this for secondsBlocked, it is blocked
    float blockedSpeed = 1.0f;      // m/s: faster is not blocked
    float secondsBlocked = 1.0f;    // s
    float minThrottle = 0.2f;       // 0..1: less is no attempt to ride
    float turnRate = 60.0f;         // degrees per second about the world's vertical
    float backOffSpeed = 0.5f;      // m/s against its heading while it turns

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("blockedDistance", &WallEscape::blockedDistance)
            .Field("blockedSpeed", &WallEscape::blockedSpeed)
            .Field("secondsBlocked", &WallEscape::secondsBlocked)
            .Field("minThrottle", &WallEscape::minThrottle)
            .Field("turnRate", &WallEscape::turnRate)
            .Field("backOffSpeed", &WallEscape::backOffSpeed);
    }

private:
    bool IsDriven() const;
    void TurnAway();
    // +1 turns right (clockwise seen from above), -1 left.
    float TurnSide() const;

    Ref<Rigidbody> _rb;
    Ref<VehicleController> _vehicle;
    Ref<CarControllerInput> _input;
    Ref<Monowheel> _monowheel;  // may be absent
    Vector3 anchor_;            // where the present attempt to ride began
    float blocked_ = 0.0f;      // s since then; 0 while not driven
};

}  // namespace mw
