/*
 * Checks joints by their effect on real bodies: a hinge that breaks under load, a hinge that
 * swings to its limit, and a configurable joint that locks some axes and limits another. Each test
 * sets up the joint's fields, runs a number of physics steps and then compares positions, angles
 * or the break callback with what the geometry predicts.
 */
#include "physics_fixture.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/hinge_joint.h"

namespace mw {

// Counts the break callbacks and keeps the force passed to the latest one.
class BreakRecorder : public Component {
public:
    int breaks = 0;
    float force = 0;
    void OnJointBreak(float f) override {
        ++breaks;
        force = f;
    }
};

TEST_F(PhysicsTest, HingeWithBreakForceBreaksAndCallsBackOnce) {
    GameObject* door = Box("Door", Vector3(0, 5, 0));
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(0, 0.5f, 0);
    hinge->axis = Vector3::forward();
    hinge->breakForce = 20;  // the 1 kg door weighs 9.81 N
    auto* recorder = door->AddComponent<BreakRecorder>();
    // Tracks the joint component itself: after the break the Ref must be empty although the door
    // still exists.
    Ref<HingeJoint> handle(hinge);
    Step(10);
    EXPECT_EQ(recorder->breaks, 0);
    EXPECT_NEAR(door->transform()->position().y, 5.0f, 0.05f);
    // On a 1 kg body this impulse means a change of 5000 m/s, far more than a 20 N joint can hold
    // back. The first ten steps showed that the weight alone does not break it.
    door->GetComponent<Rigidbody>()->AddForce(Vector3(0, -5000, 0), ForceMode::Impulse);
    Step(10);
    EXPECT_EQ(recorder->breaks, 1);
    EXPECT_GE(recorder->force, 20.0f);
    EXPECT_FALSE(handle);
    EXPECT_LT(door->transform()->position().y, 4.0f);
}

TEST_F(PhysicsTest, HingeSwingsAboutItsAxisWithinLimits) {
    GameObject* door = Box("Door", Vector3(0.5f, 5, 0));
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(-0.5f, 0, 0);
    hinge->axis = Vector3::forward();
    hinge->useLimits = true;
    hinge->limits.min = -30;
    hinge->limits.max = 30;
    Step(100);
    // Angle has no sign, so the check holds whichever way the door swings. Its centre starts level
    // with the hinge, and gravity turns it until the 30 degree limit stops it.
    float swing = Quaternion::Angle(Quaternion::identity(), door->transform()->rotation());
    EXPECT_NEAR(swing, 30.0f, 3.0f);
    // Maps the local anchor back into the world; it must still be at the hinge point (0, 5, 0)
    // after the swing.
    Vector3 hingePoint = door->transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_NEAR(Vector3::Distance(hingePoint, Vector3(0, 5, 0)), 0.0f, 0.02f);
}

TEST_F(PhysicsTest, ConfigurableJointLocksAndLimitsAxes) {
    GameObject* car = Box("Car", Vector3(0, 5, 0));
    car->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* trailer = Box("Trailer", Vector3(0, 5, -2));
    auto* joint = trailer->AddComponent<ConfigurableJoint>();
    joint->connectedBody = car->GetComponent<Rigidbody>();
    // In world space the anchor lies at z = -2 + 1 = -1, halfway between the two boxes.
    joint->anchor = Vector3(0, 0, 1);
    joint->xMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    joint->yMotion = ConfigurableJointMotion::Limited;
    joint->linearLimit.limit = 0.5f;
    // With the rotations locked, the trailer can only slide straight down and cannot tip about the
    // anchor.
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Locked;
    Step(60);
    Vector3 p = trailer->transform()->position();
    EXPECT_NEAR(p.y, 4.5f, 0.05f);  // dropped to the end of its limited axis
    EXPECT_NEAR(p.z, -2.0f, 0.05f);
}

}  // namespace mw
