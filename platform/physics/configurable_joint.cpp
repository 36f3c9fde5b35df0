/*
 * Translates the joint's motions, limits and drives into settings of Bullet's six-axis constraint,
 * where indices 0 to 2 are linear and 3 to 5 angular. Each axis first gets its range, then its
 * spring.
 */
#include "platform/physics/configurable_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"

namespace mw {

MW_REGISTER_TYPE(ConfigurableJoint);

namespace {
void SetMotion(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion motion, float low, float high) {
    switch (motion) {
        case ConfigurableJointMotion::Locked: c.setLimit(index, 0, 0); break;
        case ConfigurableJointMotion::Limited: c.setLimit(index, low, high); break;
        // Bullet treats a lower limit above the upper one as no limit.
        case ConfigurableJointMotion::Free: c.setLimit(index, 1, -1); break;
    }
}

void SetSpring(btGeneric6DofSpring2Constraint& c, int index, float stiffness, float damping, float target) {
    // Either value alone switches the spring on; with both at zero it is explicitly disabled and
    // the target is ignored.
    bool on = stiffness > 0 || damping > 0;
    c.enableSpring(index, on);
    if (!on) return;
    c.setStiffness(index, stiffness);
    c.setDamping(index, damping);
    c.setEquilibriumPoint(index, target);
}
}  // namespace

void ConfigurableJoint::ConfigureAxes(btGeneric6DofSpring2Constraint& c) const {
    const ConfigurableJointMotion linear[3] = {xMotion, yMotion, zMotion};
    const JointDrive* linearDrives[3] = {&xDrive, &yDrive, &zDrive};
    float l = linearLimit.limit;
    for (int i = 0; i < 3; ++i) {
        SetMotion(c, i, linear[i], -l, l);
        c.setBounce(i, linearLimit.bounciness);
        const JointDrive& drive = *linearDrives[i];
        // A drive takes precedence over the limit spring, since an axis has just one spring.
        // Without a drive, a limited axis is pulled towards 0 and a locked or free one gets no
        // spring.
        if (drive.positionSpring > 0 || drive.positionDamper > 0)
            SetSpring(c, i, drive.positionSpring, drive.positionDamper, targetPosition[i]);
        else if (linear[i] == ConfigurableJointMotion::Limited)
            SetSpring(c, i, linearLimitSpring.spring, linearLimitSpring.damper, 0);
        else
            SetSpring(c, i, 0, 0, 0);
    }
    // The fields hold degrees but Bullet's angular axes use radians, so a limit of 90 becomes
    // about 1.571.
    float d = Mathf::Deg2Rad;
    SetMotion(c, 3, angularXMotion, lowAngularXLimit.limit * d, highAngularXLimit.limit * d);
    SetMotion(c, 4, angularYMotion, -angularYLimit.limit * d, angularYLimit.limit * d);
    SetMotion(c, 5, angularZMotion, -angularZLimit.limit * d, angularZLimit.limit * d);
    SetSpring(c, 3, angularXDrive.positionSpring, angularXDrive.positionDamper, targetAngles.x * d);
    SetSpring(c, 4, angularYZDrive.positionSpring, angularYZDrive.positionDamper, targetAngles.y * d);
    SetSpring(c, 5, angularYZDrive.positionSpring, angularYZDrive.positionDamper, targetAngles.z * d);
}

}  // namespace mw
