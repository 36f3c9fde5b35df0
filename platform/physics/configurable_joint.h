/*
 * Declares a joint whose six axes are set up one by one, together with the small serializable
 * structs that hold its limits, springs and drives. The fields are plain data: they take effect
 * when ConfigureAxes copies them into a Bullet constraint, which Joint::Build does before adding
 * it to the world.
 */
#pragma once
#include "platform/core/serializer.h"
#include "platform/physics/joint.h"

namespace mw {

// Locked becomes the range 0 to 0, Limited the range from the matching limit fields, and Free an
// inverted range.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// Used for both linear and angular limits, so the unit depends on the field that holds it.
struct SoftJointLimit {
    float limit = 0.0f;  // metres for the linear limit, degrees for angular ones
    float bounciness = 0.0f;
    template <class R>
    static void Reflect(R& r) { r.Field("limit", &SoftJointLimit::limit).Field("bounciness", &SoftJointLimit::bounciness); }
};

// Applies to a limited linear axis that has no active drive of its own; an active drive replaces
// it.
struct SoftJointLimitSpring {
    float spring = 0.0f;  // 0: a hard limit
    float damper = 0.0f;
    template <class R>
    static void Reflect(R& r) { r.Field("spring", &SoftJointLimitSpring::spring).Field("damper", &SoftJointLimitSpring::damper); }
};

// A drive is active once its spring or its damper is above zero, so the defaults leave it off.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.4e38f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("positionSpring", &JointDrive::positionSpring).Field("positionDamper", &JointDrive::positionDamper)
            .Field("maximumForce", &JointDrive::maximumForce);
    }
};

// Each linear and angular axis of the joint frame locked, limited or free. Limited linear axes
// share linearLimit (each axis within ±limit); drives pull towards targetPosition / targetRotation.
class ConfigurableJoint : public Joint {
    MW_TYPE(ConfigurableJoint)
public:
    // All axes start free, so a new joint holds nothing until some are locked or limited.
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    // The linear axes are limited separately, so the reachable space is a box: with limit 0.5 on
    // all three, a corner lies about 0.87 from the centre.
    SoftJointLimit linearLimit;
    SoftJointLimitSpring linearLimitSpring;
    // The x range is given by two signed ends, used as they stand: -30 and 60 allow that range. A
    // low end above the high one leaves the axis free.
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    // One value gives a range symmetric about zero: 45 means -45 to 45. A negative value would
    // invert the range and so free the axis.
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive xDrive, yDrive, zDrive;
    // The angular y and z axes share one drive but keep separate targets.
    JointDrive angularXDrive, angularYZDrive;
    // A component matters only while the drive of its axis is active.
    Vector3 targetPosition;        // metres in the joint frame
    Vector3 targetAngles;          // degrees about the joint frame's axes

    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint) const override;

    template <class R>
    static void Reflect(R& r) {
        // The fields inherited from Joint are listed here too, because Joint has no Reflect of its
        // own.
        r.Field("connectedBody", &ConfigurableJoint::connectedBody).Field("anchor", &ConfigurableJoint::anchor)
            .Field("connectedAnchor", &ConfigurableJoint::connectedAnchor)
            .Field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor)
            .Field("axis", &ConfigurableJoint::axis).Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
            .Field("breakForce", &ConfigurableJoint::breakForce).Field("breakTorque", &ConfigurableJoint::breakTorque)
            .Field("enableCollision", &ConfigurableJoint::enableCollision)
            .Field("xMotion", &ConfigurableJoint::xMotion).Field("yMotion", &ConfigurableJoint::yMotion)
            .Field("zMotion", &ConfigurableJoint::zMotion).Field("angularXMotion", &ConfigurableJoint::angularXMotion)
            .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
            .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
            .Field("linearLimit", &ConfigurableJoint::linearLimit)
            .Field("linearLimitSpring", &ConfigurableJoint::linearLimitSpring)
            .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
            .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
            .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
            .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
            .Field("xDrive", &ConfigurableJoint::xDrive).Field("yDrive", &ConfigurableJoint::yDrive)
            .Field("zDrive", &ConfigurableJoint::zDrive).Field("angularXDrive", &ConfigurableJoint::angularXDrive)
            .Field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
            .Field("targetPosition", &ConfigurableJoint::targetPosition)
            .Field("targetAngles", &ConfigurableJoint::targetAngles);
    }
};

}  // namespace mw
