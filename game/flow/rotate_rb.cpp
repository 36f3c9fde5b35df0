/*
 * Finds the body once, then turns it on each physics step.
 */
#include "game/flow/rotate_rb.h"

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace mw {

MW_REGISTER_TYPE(RotateRB);

void RotateRB::Start() { RB = GetComponent<Rigidbody>(); }

void RotateRB::FixedUpdate() {
    if (!RB) return;
    // 90 degrees per second with a 0.02 s step turns 1.8 degrees.
    RB->MoveRotation(RB->rotation() * Quaternion::Euler(RotateVelocity * Time::fixedDeltaTime()));
}

}  // namespace mw
