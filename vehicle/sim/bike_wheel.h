#pragma once
#include "vehicle/sim/wheel.h"

namespace mw {

// A two-wheeler's wheel: the view only spins (the bike poses forks and bars itself), and an
// impact moves the view along with the wheel.
class BikeWheel : public Wheel {
    MW_TYPE(BikeWheel)
public:
    void LateUpdate() override;
    void MoveObject(Vector3 damageVelocity) override;

    template <class R>
    static void Reflect(R& r) {
        Wheel::Reflect(r);
    }
};

}  // namespace mw
