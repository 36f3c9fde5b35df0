/*
 * Declares a joint with one free rotation and the serializable settings for its limits, spring and
 * motor. Each group has its own switch and is read by ConfigureAxes only when that switch is on,
 * so values can stay stored while unused.
 */
#pragma once
#include "platform/core/serializer.h"
#include "platform/physics/joint.h"

namespace mw {

struct JointLimits {
    // Min must not exceed max: equal values lock the hinge at that angle, while a min above max
    // makes Bullet treat it as unlimited.
    float min = 0.0f;  // degrees
    float max = 0.0f;
    float bounciness = 0.0f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("min", &JointLimits::min).Field("max", &JointLimits::max).Field("bounciness", &JointLimits::bounciness);
    }
};

struct JointSpring {
    float spring = 0.0f;          // N·m per radian
    float damper = 0.0f;
    // Converted to radians as the spring's rest angle, so 90 becomes about 1.571.
    float targetPosition = 0.0f;  // degrees
    template <class R>
    static void Reflect(R& r) {
        r.Field("spring", &JointSpring::spring).Field("damper", &JointSpring::damper)
            .Field("targetPosition", &JointSpring::targetPosition);
    }
};

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    // The most the motor may apply to reach targetVelocity; at the default 0 an enabled motor has
    // no effect.
    float force = 0.0f;           // N·m
    template <class R>
    static void Reflect(R& r) {
        r.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force);
    }
};

// Turns about axis through anchor; optional limits, spring and motor.
class HingeJoint : public Joint {
    MW_TYPE(HingeJoint)
public:
    // With all three switches off the hinge turns freely about its axis.
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    float angle() const;  // degrees from the pose at creation

    void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint) const override;

    template <class R>
    static void Reflect(R& r) {
        // Inherited fields are repeated because Joint has no Reflect; a new Joint field must be
        // added here to be visited.
        r.Field("connectedBody", &HingeJoint::connectedBody).Field("anchor", &HingeJoint::anchor)
            .Field("connectedAnchor", &HingeJoint::connectedAnchor)
            .Field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor)
            .Field("axis", &HingeJoint::axis).Field("breakForce", &HingeJoint::breakForce)
            .Field("breakTorque", &HingeJoint::breakTorque).Field("enableCollision", &HingeJoint::enableCollision)
            .Field("useLimits", &HingeJoint::useLimits).Field("limits", &HingeJoint::limits)
            .Field("useSpring", &HingeJoint::useSpring).Field("spring", &HingeJoint::spring)
            .Field("useMotor", &HingeJoint::useMotor).Field("motor", &HingeJoint::motor);
    }
};

}  // namespace mw
