#pragma once
#include "platform/math/vector3.h"

namespace mw {

class Collider;

// A wheel's contact with the ground in the last physics step.
struct WheelHit {
    Vector3 point;        // contact point, world
    Vector3 normal;       // ground normal at the contact
    Vector3 forwardDir;   // rolling direction along the ground
    Vector3 sidewaysDir;  // to the wheel's right along the ground
    float forwardSlip = 0.0f;   // slip ratio: (tyre surface speed − ground speed) / reference speed
    float sidewaysSlip = 0.0f;  // slip angle in radians, positive when the contact slides to the right
    float force = 0.0f;         // suspension force, N
    Collider* collider = nullptr;
};

}  // namespace mw
