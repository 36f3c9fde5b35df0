/*
 * Moves the body toward a target point on each physics step and swaps the target between the two
 * ends on arrival.
 */
#include "game/flow/move_rb.h"

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace mw {

MW_REGISTER_TYPE(MoveRB);

namespace {
// Compared with a squared length, so the real tolerance is 1e-5.
constexpr float kArrivedSqrDistance = 1e-10f;
bool SamePoint(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kArrivedSqrDistance; }
}  // namespace

void MoveRB::Start() {
    Transform* parent = transform()->parent();
    // Points are given in the parent's space and converted once, so later parent movement does not
    // shift the path.
    GlobalStartPosition = parent ? parent->TransformPoint(StartPosition) : StartPosition;
    GlobalEndPosition = parent ? parent->TransformPoint(EndPosition) : EndPosition;
    RB = GetComponent<Rigidbody>();
    if (!RB) return;
    RB->MovePosition(GlobalStartPosition);
    TargetPosition = GlobalEndPosition;
}

void MoveRB::FixedUpdate() {
    if (!RB) return;
    Vector3 position = RB->position();
    if (SamePoint(position, TargetPosition))
        TargetPosition = SamePoint(TargetPosition, GlobalStartPosition) ? GlobalEndPosition : GlobalStartPosition;
    // MoveTowards does not overshoot, so the end is reached exactly; 10 m/s with a 0.02 s step
    // gives 0.2 m.
    Vector3 next = Vector3::MoveTowards(position, TargetPosition, Speed * Time::fixedDeltaTime());
    if (UseRBMovePosition)
        RB->MovePosition(next);
    else
        RB->SetPosition(next);
}

}  // namespace mw
