/*
 * Drives wheels on a simulated car and checks what reaches the wheel collider, the wheel's own
 * state and its visible parts. The tests build ground boxes and a car through the fixture, run
 * whole frames so that physics and wheel updates settle, then compare fields after a known number
 * of steps. Because one frame equals one physics step, per-step formulas such as slip smoothing
 * and brake build-up can be checked frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "vehicle/sim/bike_wheel.h"
#include "vehicle/sim/ground_detection.h"
#include "vehicle/sim/object_ground_entity.h"
#include "vehicle/sim/vehicle_controller.h"
#include "vehicle/sim/wheel.h"

namespace mw {
namespace {

// A 1,000 kg box car on four wheels, one physics step (0.02 s) per frame. Each wheel has a view
// with two bendable children and a disabled collision mesh for when it falls off.
struct WheelFixture : ::testing::Test {
    Engine engine{EngineConfig{0.02, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Wheels");

    GameObject* Ground(GroundType type, Vector3 position) {
        GameObject* go = scene.CreateObject(std::string(ToString(type)));
        // The box is 1 m high, so lowering its centre by 0.5 puts the surface at the given height.
        go->transform()->SetPosition(position + Vector3(0, -0.5f, 0));
        go->AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
        go->AddComponent<ObjectGroundEntity>()->GroundType = type;
        return go;
    }

    template <class W = Wheel>
    VehicleController* MakeCar(Vector3 position) {
        GameObject* car = scene.CreateObject("Car");
        // Kept inactive until the wheels and COM are wired, so set-up code finds a complete car
        // when SetActive(true) runs.
        car->SetActive(false);
        // Wheel mounts end up at 0.55 - 0.1 = 0.45 m. Radius plus suspension travel reach 0.35 +
        // 0.2 = 0.55 m down, so the tyres can touch the ground from the start.
        car->transform()->SetPosition(position + Vector3(0, 0.55f, 0));
        car->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
        car->AddComponent<Rigidbody>()->mass = 1000.0f;
        GameObject* look = scene.CreateObject("Body", car->transform());
        look->transform()->SetLocalScale(Vector3(1.8f, 0.6f, 4.0f));
        look->AddComponent<MeshFilter>()->sharedMesh = Primitives::Cube();
        look->AddComponent<MeshRenderer>();
        GameObject* com = scene.CreateObject("COM", car->transform());
        auto* vehicle = car->AddComponent<VehicleController>();
        vehicle->COM = com->transform();
        // Indices 0 and 1 are the front pair, 2 and 3 the rear pair; tests that pick a wheel
        // through At rely on this order.
        for (Vector3 at : {Vector3(-0.9f, -0.1f, 1.4f), Vector3(0.9f, -0.1f, 1.4f), Vector3(-0.9f, -0.1f, -1.4f),
                           Vector3(0.9f, -0.1f, -1.4f)}) {
            GameObject* go = scene.CreateObject("Wheel", car->transform());
            go->transform()->SetLocalPosition(at);
            auto* collider = go->AddComponent<WheelCollider>();
            collider->radius = 0.35f;
            collider->suspensionDistance = 0.2f;
            GameObject* view = scene.CreateObject("View", go->transform());
            for (const char* name : {"Rim", "Tyre"}) scene.CreateObject(name, view->transform());
            GameObject* shape = scene.CreateObject("Shape", view->transform());
            shape->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // axle along x
            shape->transform()->SetLocalScale(Vector3(0.7f, 0.12f, 0.7f));
            auto* mesh = shape->AddComponent<MeshCollider>();
            mesh->convex = true;
            mesh->SetMesh(Primitives::Cylinder()->vertices(), Primitives::Cylinder()->triangles());
            // Off while the wheel is mounted, so the mesh does not collide beside the
            // WheelCollider; the fall-off test expects it to be switched on.
            mesh->SetEnabled(false);
            auto* wheel = go->AddComponent<W>();
            wheel->WheelView = view->transform();
            wheel->MaxBrakeTorque = 3000.0f;
            vehicle->Wheels.emplace_back(wheel);
        }
        car->SetActive(true);
        return vehicle;
    }

    static Wheel* At(VehicleController* car, int i) { return car->Wheels[i].get(); }
    void Run(float seconds) {
        // Rounds, because a float quotient such as 0.6f / 0.02f need not be a whole number and
        // truncation could lose a frame.
        for (int i = 0; i < std::lround(seconds / 0.02f); ++i) engine.Frame();
    }
    void Push(VehicleController* car, Vector3 force) {
        Rigidbody* body = car->RB;
        // A force added once acts for one step, so it is added again before each physics step to
        // make a steady push.
        scene.GetWorld<PhysicsWorld>().AddPreStepCallback([body, force](float) { body->AddForce(force); }, car);
    }
};

TEST_F(WheelFixture, SurfaceStiffnessReachesTheTyres) {
    // The 40 m pads span x from -50 to -10 and from 10 to 50, so each car stands on its own
    // surface with a gap between them.
    Ground(GroundType::Asphalt, Vector3(-30, 0, 0));
    Ground(GroundType::Sand, Vector3(30, 0, 0));
    VehicleController* onAsphalt = MakeCar(Vector3(-30, 0, 0));
    VehicleController* onSand = MakeCar(Vector3(30, 0, 0));
    // Braked wheels keep the cars from rolling off, so the displacement measured later comes from
    // sliding.
    for (VehicleController* car : {onAsphalt, onSand})
        for (const Ref<Wheel>& wheel : car->Wheels) wheel->SetBrakeTorque(1.0f);
    Run(2.0f);
    struct Case {
        VehicleController* car;
        GroundType type;
        float stiffness;
    };
    for (Case c : {Case{onAsphalt, GroundType::Asphalt, 1.0f}, Case{onSand, GroundType::Sand, 0.45f}}) {
        for (const Ref<Wheel>& wheel : c.car->Wheels) {
            ASSERT_NE(wheel->CurrentGroundConfig(), nullptr);
            EXPECT_EQ(wheel->CurrentGroundConfig()->GroundType, c.type);
            EXPECT_FLOAT_EQ(wheel->GroundStiffness, c.stiffness);
            EXPECT_FLOAT_EQ(wheel->wheelCollider->forwardFriction.stiffness, c.stiffness);
            EXPECT_FLOAT_EQ(wheel->wheelCollider->sidewaysFriction.stiffness, c.stiffness);
        }
    }
    // Half the weight sideways: asphalt holds, sand lets go.
    Vector3 asphaltStart = onAsphalt->transform()->position(), sandStart = onSand->transform()->position();
    // 4905 N on 1,000 kg asks the tyres for 0.5 g. The cars are built alike and differ in ground
    // stiffness, 1.0 against 0.45, which is what separates their results.
    Push(onAsphalt, Vector3(0.5f * 1000 * 9.81f, 0, 0));
    Push(onSand, Vector3(0.5f * 1000 * 9.81f, 0, 0));
    Run(1.5f);
    EXPECT_LT((onAsphalt->transform()->position() - asphaltStart).magnitude(), 0.1f);
    EXPECT_GT((onSand->transform()->position() - sandStart).magnitude(), 0.5f);
    EXPECT_GT(At(onSand, 0)->CurrentSidewaysSlip, At(onAsphalt, 0)->CurrentSidewaysSlip);
}

TEST_F(WheelFixture, SlipIsSmoothedNormalisedAndSpinCutsSidewaysGrip) {
    Ground(GroundType::Asphalt, Vector3());
    VehicleController* car = MakeCar(Vector3());
    Run(1.0f);
    Wheel* wheel = At(car, 2);
    // After a second at rest the smoothed slips have died away, since a step without raw slip
    // halves them.
    EXPECT_NEAR(wheel->CurrentForwardSlip, 0.0f, 1e-3f);
    EXPECT_NEAR(wheel->CurrentSidewaysSlip, 0.0f, 1e-3f);

    wheel->DriveWheel = true;
    wheel->SetMotorTorque(3000.0f);
    for (int i = 0; i < 20; ++i) {
        // Read before the frame, because the new value is the mean of the old one and the raw
        // slip. A steady raw slip of 0.8 would give 0.4, 0.6, 0.7 and so on.
        float forward = wheel->CurrentForwardSlip, sideways = wheel->CurrentSidewaysSlip;
        engine.Frame();
        const WheelHit& hit = wheel->GetHit();
        EXPECT_FLOAT_EQ(wheel->CurrentForwardSlip, (forward + std::fabs(hit.forwardSlip)) / 2);
        EXPECT_FLOAT_EQ(wheel->CurrentSidewaysSlip, (sideways + std::fabs(hit.sidewaysSlip)) / 2);
        EXPECT_FLOAT_EQ(wheel->ForwardSlipNormalized, wheel->CurrentForwardSlip / 0.4f);
        EXPECT_FLOAT_EQ(wheel->SidewaysSlipNormalized, wheel->CurrentSidewaysSlip / 0.2f);
        EXPECT_FLOAT_EQ(wheel->SlipNormalized, std::max(wheel->ForwardSlipNormalized, wheel->SidewaysSlipNormalized));
        // The sideways grip factor is 1 up to a normalised forward slip of 1, then falls in a
        // straight line to 0.3 at 2. At 1.5, t is 0.5 and the factor is 0.3 + 0.35 = 0.65.
        float t = std::clamp(2.0f - wheel->ForwardSlipNormalized, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(wheel->wheelCollider->sidewaysFriction.stiffness, wheel->GroundStiffness * (0.3f + 0.7f * t));
    }
    EXPECT_TRUE(wheel->HasForwardSlip());  // spinning well past the asymptote
    EXPECT_GT(wheel->ForwardSlipNormalized, 2.0f);
    EXPECT_FLOAT_EQ(wheel->wheelCollider->sidewaysFriction.stiffness, 0.3f * wheel->GroundStiffness);
    EXPECT_GT(wheel->WheelTemperature, 0.0f);
    // A heating step adds 0.02 × 0.1 = 0.002, so 20 steps give 0.04. The tolerance leaves room for
    // one step without heating.
    EXPECT_NEAR(wheel->WheelTemperature, Time::fixedDeltaTime() * 0.1f * 20, 0.003f);
    // This wheel gets no motor torque, and its temperature must stay at exactly zero.
    EXPECT_EQ(At(car, 0)->WheelTemperature, 0.0f);
    EXPECT_NEAR(wheel->HitPoint.y, 0.0f, 1e-3f);
    EXPECT_GT(wheel->SuspensionPos, 0.3f);

    // Lifted off the ground: slips, suspension and surface reset in the same step.
    car->RB->isKinematic = true;
    // The body is kinematic, so gravity cannot pull the car back down, and at 5 m the ground is
    // far beyond the suspension's reach.
    car->transform()->SetPosition(Vector3(0, 5, 0));
    engine.Frame();
    engine.Frame();
    EXPECT_FALSE(wheel->IsGrounded());
    // Exact zeros matter here: smoothing alone would merely halve the large slip left by the
    // wheelspin, so zero proves a real reset.
    EXPECT_EQ(wheel->CurrentForwardSlip, 0.0f);
    EXPECT_EQ(wheel->SlipNormalized, 0.0f);
    EXPECT_EQ(wheel->SuspensionPos, 0.0f);
    EXPECT_EQ(wheel->SuspensionPosDiff, 0.0f);
    EXPECT_EQ(wheel->CurrentGroundConfig(), Wheel::DefaultGroundConfig());
}

TEST_F(WheelFixture, TorqueSteerAndBrakeReachTheCollider) {
    Ground(GroundType::Asphalt, Vector3());
    VehicleController* car = MakeCar(Vector3());
    Wheel* front = At(car, 0);
    Wheel* rear = At(car, 2);
    // A wheel's steer angle is its SteerPercent times the input: -0.5 × 25 = -12.5. The rear
    // wheel's percentage is left alone, so it stays straight and does not count as a steering
    // wheel.
    front->SteerPercent = -0.5f;
    front->SetSteerAngle(25.0f);
    rear->SetSteerAngle(25.0f);
    EXPECT_FLOAT_EQ(front->wheelCollider->steerAngle, -12.5f);
    EXPECT_EQ(rear->wheelCollider->steerAngle, 0.0f);
    EXPECT_TRUE(front->IsSteeringWheel());
    EXPECT_FALSE(rear->IsSteeringWheel());

    // DriveWheel is not set in this test. With false the torque is held back from such a wheel;
    // with true it goes through regardless.
    rear->SetMotorTorque(100.0f, false);
    EXPECT_EQ(rear->wheelCollider->motorTorque, 0.0f);
    rear->SetMotorTorque(100.0f, true);
    EXPECT_EQ(rear->wheelCollider->motorTorque, 100.0f);

    // Brake torque builds up by closing 2 × 0.02 = 4% of the remaining gap per step: first 40 of
    // 1000, then 4% of the missing 960, which makes 78.4.
    rear->MaxBrakeTorque = 1000.0f;
    rear->SetBrakeTorque(1.0f);
    engine.Frame();
    EXPECT_FLOAT_EQ(rear->wheelCollider->brakeTorque, 40.0f);  // 1000 × 2 × 0.02
    engine.Frame();
    EXPECT_FLOAT_EQ(rear->wheelCollider->brakeTorque, 40.0f + 960.0f * 0.04f);
    // Release has no such ramp: one frame takes the torque from 78.4 to zero.
    rear->SetBrakeTorque(0.0f);
    engine.Frame();
    EXPECT_EQ(rear->wheelCollider->brakeTorque, 0.0f);

    // The handbrake skips the build-up and sets the full 1000 at once, before a frame runs. It has
    // no effect on the front wheel, which is not marked as a handbrake wheel.
    rear->HandBrakeWheel = true;
    rear->SetHandBrake(true);
    EXPECT_EQ(rear->CurrentBrakeTorque, 1000.0f);
    front->SetHandBrake(true);
    EXPECT_EQ(front->CurrentBrakeTorque, 0.0f);
}

TEST_F(WheelFixture, DeadWheelFallsOffAndRestoreRefitsIt) {
    Ground(GroundType::Asphalt, Vector3());
    VehicleController* car = MakeCar(Vector3());
    Run(1.0f);
    Wheel* wheel = At(car, 1);
    Transform* view = wheel->WheelView.get();
    Transform* rim = view->Find("Rim");
    Quaternion rimAtStart = rim->localRotation();

    // Damage lowers health and bends the view's children by 0.05° per point, so 10 points give
    // 0.5°.
    wheel->SetDamage(10.0f);
    EXPECT_FLOAT_EQ(wheel->Health, 90.0f);
    EXPECT_NEAR(Quaternion::Angle(rimAtStart, rim->localRotation()), 0.5f, 0.01f);

    // Brings health to exactly zero. Death must take effect inside this call, because the checks
    // that follow run before another frame.
    wheel->SetDamage(90.0f);
    EXPECT_TRUE(wheel->IsDead());
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_FALSE(wheel->enabled());
    EXPECT_FALSE(wheel->wheelCollider->enabled());
    EXPECT_EQ(view->parent(), nullptr);
    auto* loose = view->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->mass, wheel->wheelCollider->mass);
    EXPECT_TRUE(view->gameObject()->GetComponentInChildren<MeshCollider>(true)->enabled());
    // The car covers roughly 3 m in the next second. The first distance shows that the view no
    // longer follows its mount, the second that it stayed near the place where it dropped.
    Vector3 viewAt = view->position();
    car->SetVelocity(Vector3(0, 0, 3));  // the car rolls on; the loose wheel stays behind
    Run(1.0f);
    EXPECT_GT(Vector3::Distance(view->position(), wheel->transform()->position()), 1.0f);
    EXPECT_LT(Vector3::Distance(view->position(), viewAt), 1.0f);
    EXPECT_TRUE(car->VehicleIsGrounded);  // on its other wheels
    // Damage now totals 110 points, and 110 × 0.05 = 5.5°.
    wheel->SetDamage(10.0f);
    EXPECT_NEAR(Quaternion::Angle(rimAtStart, rim->localRotation()), 5.5f, 0.01f);  // bends after death too

    wheel->RestoreObject();
    EXPECT_FLOAT_EQ(wheel->Health, 100.0f);
    EXPECT_TRUE(wheel->enabled());
    EXPECT_TRUE(wheel->wheelCollider->enabled());
    EXPECT_EQ(view->parent(), wheel->transform());
    // Compared exactly, so the starting rotation itself has to come back; undoing the bends one by
    // one could leave rounding errors.
    EXPECT_EQ(rim->localRotation(), rimAtStart);
    EXPECT_FALSE(view->gameObject()->GetComponentInChildren<MeshCollider>(true)->enabled());
    // The body added at death is looked for after some frames have run, so its removal need not be
    // immediate.
    Run(0.5f);
    EXPECT_EQ(view->gameObject()->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(wheel->IsGrounded());
    // Motion is the proof that the refitted collider works again: torque has to reach it and turn
    // the wheel.
    wheel->DriveWheel = true;
    wheel->SetMotorTorque(200.0f);
    Run(0.5f);
    EXPECT_GT(wheel->RPM(), 1.0f);
}

TEST_F(WheelFixture, ViewFollowsSuspensionSteerAndSpinWhileVisible) {
    Ground(GroundType::Asphalt, Vector3());
    GameObject* eye = scene.CreateObject("Camera");
    // The camera stands behind the car and faces along +z, because the view is posed while the car
    // is in sight.
    eye->transform()->SetPosition(Vector3(0, 2, -12));
    eye->AddComponent<Camera>();
    VehicleController* car = MakeCar(Vector3());
    Run(1.0f);
    Wheel* wheel = At(car, 0);
    Transform* view = wheel->WheelView.get();
    EXPECT_NEAR((view->localPosition() - wheel->LocalPosition).magnitude(), 0.0f, 0.01f);

    wheel->SteerPercent = 1.0f;
    wheel->SetSteerAngle(20.0f);
    car->SetVelocity(Vector3(0, 0, 2));
    engine.Frame();
    // The spin tips this vector up or down, so it is flattened before the steering angle is
    // measured. That works while the wheel has turned less than a quarter turn since its start
    // pose; at 2 m/s one frame adds only a few degrees.
    Vector3 heading = view->localRotation() * Vector3::forward();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::ProjectOnPlane(heading, Vector3::up()), Vector3::up()),
                20.0f, 0.5f);
    float angle = wheel->CurrentRotateAngle;
    engine.Frame();
    EXPECT_NEAR(wheel->CurrentRotateAngle - angle, wheel->RPM() * 0.02f * 6.28f, 1e-3f);

    // Out of sight, the pose is left alone.
    eye->transform()->SetPosition(Vector3(0, 2, 50));
    // The camera was moved but not turned, so the car is now behind it. The wait gives the loss of
    // visibility time to reach the wheel before the angle is sampled.
    Run(0.6f);
    angle = wheel->CurrentRotateAngle;
    engine.Frame();
    EXPECT_EQ(wheel->CurrentRotateAngle, angle);
}

TEST_F(WheelFixture, BikeWheelOnlySpinsItsViewAndMovesItWithImpacts) {
    Ground(GroundType::Asphalt, Vector3());
    GameObject* eye = scene.CreateObject("Camera");
    eye->transform()->SetPosition(Vector3(0, 2, -12));
    eye->AddComponent<Camera>();
    VehicleController* car = MakeCar<BikeWheel>(Vector3());
    Run(1.0f);
    auto* wheel = dynamic_cast<BikeWheel*>(At(car, 0));
    ASSERT_NE(wheel, nullptr);
    Transform* view = wheel->WheelView.get();
    Vector3 viewAt = view->localPosition();
    wheel->SteerPercent = 1.0f;
    wheel->SetSteerAngle(20.0f);
    Run(0.2f);
    // Ten frames with steering applied leave the position untouched, and the rotation below holds
    // the spin about x with none of the 20° of steering.
    EXPECT_EQ(view->localPosition(), viewAt);
    EXPECT_EQ(view->localRotation(), Quaternion::AngleAxis(wheel->CurrentRotateAngle, Vector3::right()));

    Vector3 wheelAt = wheel->transform()->localPosition();
    // The wheel and its view must both gain the full offset in their own local positions, within
    // the call and without a frame.
    wheel->MoveObject(Vector3(0.1f, 0, 0));
    EXPECT_EQ(wheel->transform()->localPosition(), wheelAt + Vector3(0.1f, 0, 0));
    EXPECT_EQ(view->localPosition(), viewAt + Vector3(0.1f, 0, 0));
}

TEST_F(WheelFixture, WheelWithoutVehicleRemovesItself) {
    // Capturing has to start before the wheel exists, or an error logged during its set-up would
    // be missed.
    LogCapture log;
    GameObject* go = scene.CreateObject("Stray");
    go->AddComponent<WheelCollider>();
    go->AddComponent<Wheel>();
    // One frame is enough for the wheel to report the absent vehicle, once, and leave its object.
    engine.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Wheel] Parents without CarController"), 1);
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);
}

TEST_F(WheelFixture, VehicleResetClearsSlipAndSurface) {
    Ground(GroundType::Sand, Vector3());
    VehicleController* car = MakeCar(Vector3());
    Run(0.5f);
    Wheel* wheel = At(car, 0);
    EXPECT_EQ(wheel->CurrentGroundConfig()->GroundType, GroundType::Sand);
    // Set by hand, since a car at rest has almost no slip and the reset would have nothing to
    // clear.
    wheel->CurrentForwardSlip = wheel->CurrentSidewaysSlip = wheel->SlipNormalized = 1.0f;
    // No frame runs between the reset and the checks; the next step would find the sand again and
    // hide the result.
    car->ResetVehicle(nullptr, true);
    EXPECT_EQ(wheel->CurrentForwardSlip, 0.0f);
    EXPECT_EQ(wheel->CurrentSidewaysSlip, 0.0f);
    EXPECT_EQ(wheel->SlipNormalized, 0.0f);
    EXPECT_EQ(wheel->CurrentGroundConfig(), Wheel::DefaultGroundConfig());
    EXPECT_FLOAT_EQ(wheel->GroundStiffness, 1.0f);  // asphalt, the registry's default kind
}

}  // namespace
}  // namespace mw
