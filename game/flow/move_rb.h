#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/vector3.h"

namespace mw {

class Rigidbody;

// Moves a rigid body back and forth between two points at a fixed speed.
class MoveRB : public Component {
    MW_TYPE(MoveRB)
public:
    Vector3 StartPosition;
    Vector3 EndPosition;
    float Speed = 10.0f;  // m/s
    bool UseRBMovePosition = false;

    void Start() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("StartPosition", &MoveRB::StartPosition).Field("EndPosition", &MoveRB::EndPosition)
            .Field("Speed", &MoveRB::Speed).Field("UseRBMovePosition", &MoveRB::UseRBMovePosition);
    }

private:
    Vector3 GlobalStartPosition;
    Vector3 GlobalEndPosition;
    Vector3 TargetPosition;
    Rigidbody* RB = nullptr;
};

}  // namespace mw
