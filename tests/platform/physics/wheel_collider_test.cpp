#include <cmath>

#include "platform/math/mathf.h"
#include "platform/physics/wheel_collider.h"
#include "tests/platform/physics/physics_fixture.h"

namespace mw {
namespace {

// Car geometry: body box 1.8 × 0.6 × 4 m; wheel tops 0.1 m below the body's origin; rest
// compression half of 0.2 m travel; radius 0.35 m: at rest the body's origin is 0.55 m above ground.
constexpr float kRestHeight = 0.1f + 0.1f + 0.35f;

class WheelColliderTest : public PhysicsTest {
protected:
    // Raw pointers into the scene; they must not be used after root is destroyed. The wheels stand
    // in the order front left, front right, rear left, rear right (forward is +z, right is +x),
    // and tests pick wheels by these indexes.
    struct Car {
        GameObject* root;
        Rigidbody* body;
        std::vector<WheelCollider*> wheels;
    };

    // The wheels are children of the root, so the rotation set on the root carries their local
    // mounting points with it. Stiffness goes to both friction directions alike.
    Car MakeCar(Vector3 position, Quaternion rotation = Quaternion::identity(), float stiffness = 1.0f) {
        Car car;
        car.root = Box("Car", position, Vector3(1.8f, 0.6f, 4.0f));
        car.root->transform()->SetRotation(rotation);
        car.body = car.root->GetComponent<Rigidbody>();
        car.body->mass = 1000.0f;
        for (Vector3 at : {Vector3(-0.9f, -0.1f, 1.4f), Vector3(0.9f, -0.1f, 1.4f), Vector3(-0.9f, -0.1f, -1.4f),
                           Vector3(0.9f, -0.1f, -1.4f)}) {
            GameObject* go = scene.CreateObject("Wheel", car.root->transform());
            go->transform()->SetLocalPosition(at);
            auto* wheel = go->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.2f;
            wheel->forwardFriction.stiffness = stiffness;
            wheel->sidewaysFriction.stiffness = stiffness;
            wheel->ConfigureVehicleSubsteps(40.0f, 100, 20);
            car.wheels.push_back(wheel);
        }
        return car;
    }
    void Brake(Car& car, float torque) {
        for (WheelCollider* w : car.wheels) w->brakeTorque = torque;
    }
    // Number of steps in s seconds, kept as a float: a cast to int drops a fraction, while a loop
    // comparing i < Seconds(x) runs one more step for it.
    float Seconds(float s) const { return s / step; }
};

TEST_F(WheelColliderTest, DroppedCarSettlesAtRestHeightAndStopsBouncing) {
    Ground();
    Car car = MakeCar(Vector3(0, 1.5f, 0));
    Step(static_cast<int>(Seconds(4)));
    // Seeded the wrong way round so that the first sample replaces both; the spread over one
    // second then shows leftover bounce that a single reading could miss.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < Seconds(1); ++i) {
        Step();
        float y = car.root->transform()->position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(car.root->transform()->position().y, kRestHeight, 0.01f);
    EXPECT_LT(highest - lowest, 0.001f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->suspensionPosition(), 0.5f, 0.05f);
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.35f, 0.01f);  // the wheel centre stands one radius above ground
    }
}

TEST_F(WheelColliderTest, AtRestOnFlatGroundItDoesNotDrift) {
    Ground();
    Car car = MakeCar(Vector3(0, kRestHeight, 0));
    Step(static_cast<int>(Seconds(2)));
    Vector3 start = car.root->transform()->position();
    Step(static_cast<int>(Seconds(10)));
    Vector3 moved = car.root->transform()->position() - start;
    // Only horizontal movement counts as drift; the projection removes any remaining rise or sink
    // of the suspension.
    EXPECT_LT(Vector3::ProjectOnPlane(moved, Vector3::up()).magnitude(), 0.001f);
}

TEST_F(WheelColliderTest, BrakedCarHoldsOnTenDegreeSlope) {
    Quaternion slope = Quaternion::Euler(10, 0, 0);
    GameObject* ground = Ground(Vector3(50, 1, 50));
    ground->transform()->SetRotation(slope);
    // The ground turns about its centre, 0.5 m below the origin, so the middle of its top face
    // moves to (0, -0.5, 0) + slope * (0, 0.5, 0). The car is put 0.6 m from there along the
    // slope's normal, 5 cm above its rest height.
    Car car = MakeCar(slope * Vector3(0, kRestHeight + 0.05f, 0) + Vector3(0, -0.5f, 0) + slope * Vector3(0, 0.5f, 0),
                      slope);
    // Holding needs 1000 * 9.81 * sin 10° = about 1,700 N, or 426 N per wheel and 149 N·m at 0.35
    // m, so the brakes have plenty to spare.
    Brake(car, 3000.0f);
    Step(static_cast<int>(Seconds(2)));
    Vector3 start = car.root->transform()->position();
    float maxSpeed = 0.0f;
    for (int i = 0; i < Seconds(5); ++i) {
        Step();
        maxSpeed = std::max(maxSpeed, car.body->velocity().magnitude());
    }
    EXPECT_LT((car.root->transform()->position() - start).magnitude(), 0.002f);
    EXPECT_LT(maxSpeed, 0.005f);
    for (WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.01f);

    // Brakes off: it rolls down the slope (towards −z, local forward tilts downwards).
    Brake(car, 0.0f);
    Step(static_cast<int>(Seconds(2)));
    EXPECT_GT(car.body->velocity().magnitude(), 1.0f);
}

TEST_F(WheelColliderTest, SlipsAreZeroAtRestAndGrowWithSpinAndShove) {
    Ground();
    Car car = MakeCar(Vector3(0, kRestHeight, 0));
    Step(static_cast<int>(Seconds(2)));
    WheelHit hit;
    for (WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 25.0f);
        EXPECT_EQ(hit.collider, scene.Find("Ground")->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }

    // More torque than the tyre can pass on: the wheel spins up and the slip keeps rising.
    WheelCollider* rear = car.wheels[2];
    rear->motorTorque = 3000.0f;
    float previous = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Step(5);
        ASSERT_TRUE(rear->GetGroundHit(hit));
        EXPECT_GT(hit.forwardSlip, previous);
        previous = hit.forwardSlip;
    }
    EXPECT_GT(previous, rear->forwardFriction.asymptoteSlip);
    rear->motorTorque = 0.0f;

    // A sideways shove: the faster, the larger the sideways slip.
    float lastSlip = 0.0f;
    for (float shove : {0.5f, 2.0f, 6.0f}) {
        // The cars stay in the scene, so each starts at its own place: x = 2, 8 and 24, all at z =
        // 10, away from the first car.
        Car other = MakeCar(Vector3(4 * shove, kRestHeight, 10));
        Step(static_cast<int>(Seconds(1)));
        other.body->SetVelocity(Vector3(shove, 0, 0));
        Step();
        ASSERT_TRUE(other.wheels[0]->GetGroundHit(hit));
        EXPECT_GT(hit.sidewaysSlip, lastSlip) << shove;
        lastSlip = hit.sidewaysSlip;
    }
}

TEST_F(WheelColliderTest, LowStiffnessSlidesWhereHighStiffnessGrips) {
    Ground();
    struct Case {
        float stiffness;
        bool slides;
    };
    for (Case c : {Case{1.0f, false}, Case{0.2f, true}}) {
        Car car = MakeCar(Vector3(c.stiffness * 20, kRestHeight, 0), Quaternion::identity(), c.stiffness);
        Brake(car, 2000.0f);
        Step(static_cast<int>(Seconds(1)));
        Vector3 start = car.root->transform()->position();
        // Half the car's weight pushing sideways: more than the soft tyres' 0.2 of the load.
        world().AddPreStepCallback([&car](float) { car.body->AddForce(Vector3(0.5f * 1000.0f * 9.81f, 0, 0)); },
                                   car.root);
        Step(static_cast<int>(Seconds(2)));
        float moved = (car.root->transform()->position() - start).magnitude();
        // With grip of 0.2 times the 9,810 N load, 4,905 - 1,962 = 2,943 N is left over: about 2.9
        // m/s², or nearly 6 m in two seconds, far above the bound of 1 m.
        if (c.slides) {
            EXPECT_GT(moved, 1.0f) << c.stiffness;
        } else {
            EXPECT_LT(moved, 0.1f) << c.stiffness;  // the tyres give a little, then hold
            EXPECT_LT(car.body->velocity().magnitude(), 1e-3f);
        }
        Object::Destroy(car.root);
        Step();
    }
}

TEST_F(WheelColliderTest, FastCarStaysSmooth) {
    Ground(Vector3(600, 1, 600));
    // Starting at z = -250, five seconds at no more than 40 m/s cover 200 m at most, which stays
    // on the 600 m ground (z from -300 to 300).
    Car car = MakeCar(Vector3(0, kRestHeight, -250));
    Step(static_cast<int>(Seconds(1)));
    car.body->SetVelocity(Vector3(0, 0, 40));
    for (WheelCollider* w : car.wheels) w->ConfigureVehicleSubsteps(40.0f, 100, 20);
    Step(static_cast<int>(Seconds(1)));
    float lowest = 1e9f, highest = -1e9f, maxTurn = 0.0f, previousSpeed = car.body->velocity().z;
    for (int i = 0; i < Seconds(4); ++i) {
        Step();
        float y = car.root->transform()->position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        maxTurn = std::max(maxTurn, car.body->angularVelocity().magnitude());
        float speed = car.body->velocity().z;
        EXPECT_LE(speed, previousSpeed + 1e-3f);  // rolling resistance only: never speeds up
        previousSpeed = speed;
    }
    EXPECT_LT(highest - lowest, 0.002f);
    EXPECT_LT(maxTurn, 0.01f);
    EXPECT_GT(car.body->velocity().z, 35.0f);
    EXPECT_NEAR(std::fabs(car.body->velocity().x), 0.0f, 0.01f);
    // Rolling: the tyre surface matches the road.
    float rollingRpm = car.body->velocity().z / car.wheels[0]->radius * 60.0f / (2.0f * Mathf::PI);
    // At 40 m/s: 40 / 0.35 = 114.3 rad/s, times 60 / 2π gives about 1,091 rpm, with 1 % allowed.
    EXPECT_NEAR(car.wheels[0]->rpm(), rollingRpm, rollingRpm * 0.01f);
}

TEST_F(WheelColliderTest, MotorDrivesForwardAndSteeredWheelsTurnTheCar) {
    Ground(Vector3(400, 1, 400));
    Car car = MakeCar(Vector3(0, kRestHeight, 0));
    Step(static_cast<int>(Seconds(1)));
    car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 400.0f;
    Step(static_cast<int>(Seconds(3)));
    float speed = car.body->velocity().z;
    EXPECT_GT(speed, 3.0f);  // 800 N·m at 0.35 m on 1,000 kg: about 2.3 m/s² less the wheels' inertia
    // Without any losses 2.29 m/s² for three seconds gives 6.9 m/s, so 7 lies just above what the
    // motor can reach.
    EXPECT_LT(speed, 7.0f);
    EXPECT_NEAR(car.body->velocity().x, 0.0f, 0.01f);

    // Right steer: a left-handed y-up frame turns to the right with a positive yaw.
    car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 15.0f;
    Step(static_cast<int>(Seconds(2)));
    EXPECT_GT(car.body->angularVelocity().y, 0.3f);
    EXPECT_GT(car.body->velocity().x, 0.5f);
    EXPECT_GT(Vector3::Dot(car.root->transform()->up(), Vector3::up()), 0.95f);  // leans, stays upright
}

TEST_F(WheelColliderTest, PoseFollowsSteerAndAirborneWheelHangsAtFullTravel) {
    Car car = MakeCar(Vector3(0, 5, 0));
    car.body->isKinematic = true;
    WheelCollider* wheel = car.wheels[0];
    wheel->steerAngle = 30.0f;
    Step();
    EXPECT_FALSE(wheel->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheel->GetGroundHit(hit));
    Vector3 pos;
    Quaternion rot;
    wheel->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 5.0f - 0.1f - 0.2f, 1e-4f);
    Vector3 heading = rot * Vector3::forward();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), heading, Vector3::up()), 30.0f, 0.01f);

    // Free in the air, motor torque spins it up and the brake stops it.
    wheel->motorTorque = 100.0f;
    Step(10);
    EXPECT_GT(wheel->rpm(), 10.0f);
    wheel->motorTorque = 0.0f;
    wheel->brakeTorque = 1e5f;
    Step();
    // Exactly zero after one step: the brake must stop the wheel without pushing it into reverse.
    EXPECT_EQ(wheel->rpm(), 0.0f);
}

// Braking and cornering share one grip: whatever the mix, tyres shaped like real ones never push
// the body harder than the most their curves give at the load (1.0 here).
TEST_F(WheelColliderTest, BrakingAndTurningShareOneGrip) {
    Ground(Vector3(400, 1, 400));
    struct Case {
        float brake, steer;  // N·m on every wheel, degrees on the front ones
    };
    for (Case c : {Case{3000, 0}, Case{0, 30}, Case{3000, 30}, Case{800, 15}, Case{600, 10}, Case{700, 20}}) {
        SCOPED_TRACE(::testing::Message() << "brake " << c.brake << " steer " << c.steer);
        Car car = MakeCar(Vector3(c.steer * 5, kRestHeight, -150));
        for (WheelCollider* w : car.wheels) {
            w->forwardFriction = {0.08f, 1.0f, 0.8f, 0.8f, 1.0f};
            w->sidewaysFriction = {0.14f, 1.0f, 0.5f, 0.75f, 1.0f};
        }
        Step(static_cast<int>(Seconds(1)));
        car.body->SetVelocity(Vector3(0, 0, 20));
        Step();
        Brake(car, c.brake);
        car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = c.steer;
        Vector3 previous = car.body->velocity();
        float peak = 0.0f;
        for (int i = 0; i < Seconds(3); ++i) {
            Step();
            Vector3 velocity = car.body->velocity();
            peak = std::max(peak, Vector3::ProjectOnPlane(velocity - previous, Vector3::up()).magnitude() / step);
            previous = velocity;
        }
        EXPECT_LE(peak, 1.05f * 9.81f);
        Object::Destroy(car.root);
        Step();
    }
}

// Tyre forces push the body at the contact, or higher up: a braking car moves load from the rear
// axle to the front by m·a·h / wheelbase, h the height of the centre of mass above that point.
TEST_F(WheelColliderTest, BrakingMovesLoadForwardByTheHeightOfTheForcePoint) {
    Ground(Vector3(400, 1, 400));
    for (float forcePoint : {0.0f, 0.3f, kRestHeight}) {
        SCOPED_TRACE(forcePoint);
        Car car = MakeCar(Vector3(forcePoint * 20, kRestHeight, -150));
        for (WheelCollider* w : car.wheels) w->forceAppPointDistance = forcePoint;
        Step(static_cast<int>(Seconds(1)));
        car.body->SetVelocity(Vector3(0, 0, 20));
        Brake(car, 3000.0f);
        Step(static_cast<int>(Seconds(1)));  // locked and sliding, the pitch settled
        Vector3 before = car.body->velocity();
        Step();
        float deceleration = (before.z - car.body->velocity().z) / step;
        WheelHit front, rear;
        ASSERT_TRUE(car.wheels[0]->GetGroundHit(front));
        ASSERT_TRUE(car.wheels[2]->GetGroundHit(rear));
        float height = car.body->worldCenterOfMass().y - forcePoint;
        float transfer = car.body->mass * deceleration * height / 2.8f / 2.0f;  // per wheel
        EXPECT_GT(deceleration, 4.0f);
        EXPECT_NEAR(front.force - rear.force, 2.0f * transfer, 0.1f * car.body->mass * 9.81f / 4.0f);
        Object::Destroy(car.root);
        Step();
    }
}

// Rolling resistance slows a rolling wheel but never holds one, and a rolling tyre follows its
// slip curve: a car with its front wheels at full lock, whose tyres scrub, still pulls away.
TEST_F(WheelColliderTest, SteeredCarPullsAwayOnASmallTorque) {
    Ground(Vector3(400, 1, 400));
    Car car = MakeCar(Vector3(0, kRestHeight, 0));
    car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 30.0f;
    Step(static_cast<int>(Seconds(1)));
    car.wheels[2]->motorTorque = car.wheels[3]->motorTorque = 40.0f;  // 230 N at the road; rolling takes 98 N
    Step(static_cast<int>(Seconds(5)));
    EXPECT_GT(car.body->velocity().magnitude(), 0.3f);
    EXPECT_GT(car.body->angularVelocity().y, 0.05f);
}

// Each wheel carries the body's weight shared by the enabled wheels on it, so a car stands at
// the target travel whatever its wheel count. The count follows wheels added, deactivated, moved to
// another body and destroyed; a stale share would lift or sink the car off its target.
TEST_F(WheelColliderTest, WeightShareFollowsTheWheelsOnTheBody) {
    Ground();
    Car car = MakeCar(Vector3(0, kRestHeight, 0));
    Car other = MakeCar(Vector3(10, kRestHeight, 0));
    GameObject* fifth = scene.CreateObject("Wheel", car.root->transform());
    fifth->transform()->SetLocalPosition(Vector3(0, -0.1f, 0));
    auto* wheel = fifth->AddComponent<WheelCollider>();
    wheel->radius = 0.35f;
    wheel->suspensionDistance = 0.2f;
    auto standsAtTarget = [&](const char* after) {
        Step(static_cast<int>(Seconds(3)));
        for (Car* c : {&car, &other})
            for (WheelCollider* w : c->root->GetComponentsInChildren<WheelCollider>())
                EXPECT_NEAR(w->suspensionPosition(), 0.5f, 0.02f) << after << ", " << w->gameObject()->name();
    };
    standsAtTarget("a fifth wheel added");
    fifth->SetActive(false);
    standsAtTarget("the fifth deactivated");
    fifth->SetActive(true);
    fifth->transform()->SetParent(other.root->transform(), false);
    standsAtTarget("the fifth moved to the other car");
    EXPECT_EQ(wheel->attachedRigidbody(), other.body);
    Object::Destroy(fifth);
    standsAtTarget("the fifth destroyed");
}

TEST(WheelFrictionCurveTest, ShapeHasFlatExtremumAndAsymptote) {
    struct Case {
        WheelFrictionCurve curve;
    };
    for (Case c : {Case{{0.4f, 1.0f, 0.8f, 0.5f, 1.0f}}, Case{{0.2f, 1.0f, 0.5f, 0.75f, 1.0f}},
                   Case{{0.3f, 0.8f, 1.0f, 1.2f, 2.0f}}}) {
        const WheelFrictionCurve& k = c.curve;
        const float e = 1e-4f;
        // Central difference over 2e-4. At zero it samples both signs, so it relies on the curve
        // being odd.
        auto slope = [&](float x) { return (k.Evaluate(x + e) - k.Evaluate(x - e)) / (2 * e); };
        EXPECT_EQ(k.Evaluate(0.0f), 0.0f);
        EXPECT_NEAR(k.Evaluate(k.extremumSlip), k.extremumValue, 1e-5f);
        EXPECT_NEAR(k.Evaluate(k.asymptoteSlip), k.asymptoteValue, 1e-5f);
        EXPECT_NEAR(slope(k.extremumSlip), 0.0f, 0.01f);
        EXPECT_NEAR(slope(k.asymptoteSlip), 0.0f, 0.01f);
        // For the first curve the line from zero to the peak has slope 1.0 / 0.4 = 2.5, so the
        // curve itself must start out steeper than that.
        EXPECT_GT(slope(0.0f), k.extremumValue / k.extremumSlip);  // steep and straight near zero slip
        EXPECT_EQ(k.Evaluate(k.asymptoteSlip * 2), k.asymptoteValue);
        EXPECT_EQ(k.Evaluate(100.0f), k.asymptoteValue);
        EXPECT_EQ(k.Evaluate(-0.1f), -k.Evaluate(0.1f));
        // Monotone between the key points.
        float mid = (k.extremumSlip + k.asymptoteSlip) / 2;
        float between = k.Evaluate(mid);
        // The asymptote may lie above the extremum, as in the third curve (1.2 against 0.8), so
        // min and max put the bounds in order.
        EXPECT_GE(between, std::min(k.extremumValue, k.asymptoteValue));
        EXPECT_LE(between, std::max(k.extremumValue, k.asymptoteValue));
        EXPECT_GT(k.Evaluate(k.extremumSlip / 2), 0.0f);
        EXPECT_LT(k.Evaluate(k.extremumSlip / 2), k.extremumValue);
    }
}

// The derivative matches the curve's central difference on both pieces, is even in slip, and is 0
// on the flat beyond the asymptote.
TEST(WheelFrictionCurveTest, SlopeIsTheCurvesDerivative) {
    for (WheelFrictionCurve k : {WheelFrictionCurve{0.08f, 1.0f, 0.8f, 0.8f, 1.0f},
                                 WheelFrictionCurve{0.14f, 1.0f, 0.5f, 0.75f, 1.0f},
                                 WheelFrictionCurve{0.3f, 0.8f, 1.0f, 1.2f, 2.0f}}) {
        const double e = 1e-3 * k.extremumSlip;
        for (float share : {0.0f, 0.3f, 0.7f, 0.99f, 1.2f, 1.6f, 2.5f, 4.0f}) {
            float x = share * k.extremumSlip;
            if (x >= k.asymptoteSlip) x = k.asymptoteSlip * 1.5f;
            SCOPED_TRACE(x);
            double difference = (k.Evaluate(static_cast<float>(x + e)) - k.Evaluate(static_cast<float>(x - e))) / (2 * e);
            if (x == 0.0f) difference = k.Evaluate(static_cast<float>(e)) / e;
            EXPECT_NEAR(k.Slope(x), difference, 0.002 * k.extremumValue / k.extremumSlip);
            EXPECT_EQ(k.Slope(-x), k.Slope(x));
        }
        EXPECT_EQ(k.Slope(k.asymptoteSlip * 2), 0.0f);
    }
}

}  // namespace
}  // namespace mw
