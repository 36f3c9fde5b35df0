#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/vector3.h"

namespace mw {

class Rigidbody;

// Spins a rigid body at a fixed rate.
class RotateRB : public Component {
    MW_TYPE(RotateRB)
public:
    Vector3 RotateVelocity;  // degrees per second about x, y, z

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) { r.Field("RotateVelocity", &RotateRB::RotateVelocity); }

private:
    Rigidbody* RB = nullptr;
};

}  // namespace mw
