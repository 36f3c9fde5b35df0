/*
 * Sets up Bullet's six-axis constraint as a hinge: everything is locked but rotation about the
 * frame's x axis, which takes the optional limit, spring and motor.
 */
#include "platform/physics/hinge_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"

namespace mw {

MW_REGISTER_TYPE(HingeJoint);

namespace {
// Bullet numbers the linear axes 0 to 2 and the angular ones from 3.
constexpr int kAngularX = 3;
}  // namespace

void HingeJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& c) const {
    for (int i = 0; i < 3; ++i) c.setLimit(i, 0, 0);
    c.setLimit(4, 0, 0);
    c.setLimit(5, 0, 0);
    if (useLimits) {
        c.setLimit(kAngularX, limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
        c.setBounce(kAngularX, limits.bounciness);
    } else {
        c.setLimit(kAngularX, 1, -1);  // lower above upper: free
    }
    c.enableSpring(kAngularX, useSpring);
    if (useSpring) {
        c.setStiffness(kAngularX, spring.spring);
        c.setDamping(kAngularX, spring.damper);
        c.setEquilibriumPoint(kAngularX, spring.targetPosition * Mathf::Deg2Rad);
    }
    c.enableMotor(kAngularX, useMotor);
    if (useMotor) {
        c.setTargetVelocity(kAngularX, motor.targetVelocity * Mathf::Deg2Rad);
        c.setMaxMotorForce(kAngularX, motor.force);
    }
}

float HingeJoint::angle() const {
    btGeneric6DofSpring2Constraint* c = constraint();
    // Without a built constraint there is no angle to read, so the answer is 0.
    if (!c) return 0;
    // Refreshes the cached angles from the bodies' current poses. getAngle counts angular axes
    // from 0, so x is 0 here, not 3.
    c->calculateTransforms();
    return static_cast<float>(c->getAngle(0)) * Mathf::Rad2Deg;
}

}  // namespace mw
