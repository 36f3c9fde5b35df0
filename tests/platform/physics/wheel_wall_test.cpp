#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/wheel_collider.h"
#include "tests/platform/physics/physics_fixture.h"

namespace mw {
namespace {

// A narrow one-track rig of the monowheel's build: 120 kg centred 0.35 m up, its box from 0.6 to
// 1.2 m up, two wheels of 0.45 m in line 0.76 m apart with 0.15 m of travel, driven, the tyre
// forces pushing at the centre of mass's height. Its rotation is pinned about the axes the case
// says, so a lean or a heading holds while it drives.
class WheelWallTest : public PhysicsTest {
protected:
    static constexpr float kRestHeight = 0.075f;    // m of the root over the ground at rest (half travel)
    static constexpr float kFullThrottle = 400.0f;  // N·m a wheel: more than the tyres can put down

    struct Rig {
        GameObject* root;
        Rigidbody* body;
        std::vector<WheelCollider*> wheels;
    };
    struct Ride {
        float start = 0.0f;    // m, the root's height once settled
        float highest = 0.0f;  // m, the root's highest at full throttle
        int stepsOn = 0;       // physics steps in which a wheel stood on the given collider
    };

    Rig MakeRig(Vector3 position, Quaternion rotation, int frozenRotation) {
        Rig rig;
        rig.root = Box("Rig", position, Vector3(0.36f, 0.6f, 0.95f));
        rig.root->GetComponent<BoxCollider>()->center = Vector3(0, 0.9f, 0);
        rig.root->transform()->SetRotation(rotation);
        rig.body = rig.root->GetComponent<Rigidbody>();
        rig.body->mass = 120.0f;
        rig.body->SetCenterOfMass(Vector3(0, 0.35f, 0));
        rig.body->constraints = frozenRotation;
        for (float z : {0.38f, -0.38f}) {
            GameObject* go = scene.CreateObject("Wheel", rig.root->transform());
            go->transform()->SetLocalPosition(Vector3(0, 0.45f, z));
            auto* wheel = go->AddComponent<WheelCollider>();
            wheel->radius = 0.45f;
            wheel->suspensionDistance = 0.15f;
            wheel->suspensionSpring = JointSpring{9000.0f, 1100.0f, 0.5f};
            wheel->forceAppPointDistance = 0.425f;
            wheel->ConfigureVehicleSubsteps(40.0f, 100, 20);
            rig.wheels.push_back(wheel);
        }
        return rig;
    }
    // Half a second to settle, then the seconds at full throttle.
    Ride RideAtFullThrottle(Rig& rig, float seconds, const Collider* watched = nullptr) {
        Step(static_cast<int>(0.5f / step));
        for (WheelCollider* wheel : rig.wheels) wheel->motorTorque = kFullThrottle;
        float settled = rig.root->transform()->position().y;
        Ride ride{settled, settled, 0};
        for (int i = 0; i < seconds / step; ++i) {
            Step();
            ride.highest = std::max(ride.highest, rig.root->transform()->position().y);
            WheelHit hit;
            ride.stepsOn += std::any_of(rig.wheels.begin(), rig.wheels.end(), [&](WheelCollider* wheel) {
                return wheel->GetGroundHit(hit) && hit.collider == watched;
            });
        }
        return ride;
    }
    // A box whose face towards −x leans back from the vertical by the given degrees, its foot there.
    const Collider* Wall(Vector3 foot, float leanDegrees) {
        GameObject* wall = Box("Wall", Vector3::zero(), Vector3(2, 6, 40), false);
        Quaternion lean = Quaternion::Euler(0, 0, -leanDegrees);
        wall->transform()->SetRotation(lean);
        wall->transform()->SetPosition(foot + lean * Vector3(1, 3, 0));
        return wall->GetComponent<BoxCollider>();
    }
};

// The rig pushes into a wall with full throttle, leaning so its wheel rays meet the wall's face.
// That face touches the tyre's side or front, not the tread under it: the wheel never stands on it,
// so neither the suspension nor the drive lifts the rig up the face.
TEST_F(WheelWallTest, AWheelPressedAgainstAWallAtFullThrottleDoesNotClimbIt) {
    struct Case {
        const char* name;
        float wallLeanDegrees;  // back from the vertical
        Vector3 pose;           // the rig's Euler angles, degrees: heading 90 is straight at the wall
        float gapMetres;        // from the rig's root to the wall's foot
    };
    const Case cases[] = {
        {"vertical wall, aslant, leaning away 25 degrees, front up 10", 0, Vector3(-10, 60, 25), 0.35f},
        {"vertical wall, aslant, leaning away 30 degrees", 0, Vector3(-5, 45, 30), 0.35f},
        {"vertical wall, nearly head on, leaning away 20 degrees", 0, Vector3(-8, 80, 20), 0.35f},
        {"wall leaning back 30 degrees, upright, nose first", 30, Vector3(0, 90, 0), 0.6f},
        {"wall leaning back 40 degrees, aslant, leaning into it 10 degrees", 40, Vector3(0, 45, -10), 0.6f},
    };
    Ground(Vector3(400, 1, 400));
    float caseX = -150.0f;  // each case on its own stretch of the ground
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caseX += 50.0f;
        const Collider* wall = Wall(Vector3(caseX + c.gapMetres, 0, 0), c.wallLeanDegrees);
        Rig rig = MakeRig(Vector3(caseX, kRestHeight, 0), Quaternion::Euler(c.pose), FreezeRotation);
        Ride ride = RideAtFullThrottle(rig, 3.0f, wall);
        EXPECT_EQ(ride.stepsOn, 0) << "a wheel stood on the wall";
        EXPECT_LT(ride.highest, ride.start + 0.05f) << "it climbed the wall";
    }
}

// Ramps up to the tread's cone (45 degrees) are ground: the rig drives up them.
TEST_F(WheelWallTest, OnARampWithinTheTreadsConeItStillDrivesUp) {
    Ground(Vector3(400, 1, 400));
    float caseX = -150.0f;
    for (float slopeDegrees : {15.0f, 30.0f, 40.0f}) {
        SCOPED_TRACE(std::to_string(slopeDegrees) + " degrees");
        caseX += 50.0f;
        Quaternion slope = Quaternion::Euler(-slopeDegrees, 0, 0);
        GameObject* ramp = Box("Ramp", Vector3::zero(), Vector3(4, 1, 20), false);
        ramp->transform()->SetRotation(slope);
        ramp->transform()->SetPosition(Vector3(caseX, 0, 2) + slope * Vector3(0, -0.5f, 10));
        Rig rig = MakeRig(Vector3(caseX, kRestHeight, 0), Quaternion::identity(), FreezeRotationY | FreezeRotationZ);
        Ride ride = RideAtFullThrottle(rig, 3.0f, ramp->GetComponent<BoxCollider>());
        EXPECT_GT(ride.highest, 1.5f) << "up the ramp";
        EXPECT_GT(ride.stepsOn * step, 1.0f) << "s on the ramp";
    }
}

}  // namespace
}  // namespace mw
