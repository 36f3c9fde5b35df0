#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"

namespace mw {

class Monowheel;

// On the monowheel's vehicle: one knocked over past uprightTilt (by a wall it hit) rolls back upright
// at up to rightingRate, as its wheel's spin would hold it up; one left leaning far over at rest
// (propped against a wall) for a moment is stood up again where it is, keeping its heading. The
// rider's head never touches the ground there, so the ground check would never reset it.
class TiltCheck : public Component {
    MW_TYPE(TiltCheck)
public:
    float maxTilt = 50.0f;         // degrees from the vertical
    float secondsToRight = 1.5f;   // s leaning past maxTilt before it is stood up (longer than the
                                   // ground check's second, which resets a rider lying on the ground)
    float restSpeed = 0.5f;        // m/s: faster, it is still rolling, not leaning
    float liftHeight = 0.2f;       // m it is raised as it is stood up
    float uprightTilt = 20.0f;     // degrees from the vertical it may lean freely
    float rightingRate = 120.0f;   // degrees per second it rolls back towards upright, at most

    float timer = 0.0f;  // s leaning past maxTilt, without a break

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("maxTilt", &TiltCheck::maxTilt)
            .Field("secondsToRight", &TiltCheck::secondsToRight)
            .Field("restSpeed", &TiltCheck::restSpeed)
            .Field("liftHeight", &TiltCheck::liftHeight)
            .Field("uprightTilt", &TiltCheck::uprightTilt)
            .Field("rightingRate", &TiltCheck::rightingRate);
    }

private:
    bool IsAlive() const;
    void RollUpright();
    bool IsLeaning() const;
    void StandUp();

    Ref<Rigidbody> _rb;
    Ref<Monowheel> _monowheel;  // may be absent
};

}  // namespace mw
