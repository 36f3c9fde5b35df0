#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/scripted_car_control.h"

namespace mw {
namespace {

constexpr float kStep = 0.02f;        // s, one physics step per iteration
constexpr float kCircleSpeed = 15.0f;  // m/s

// Where car i drives its circle: lanes 40 m apart across the drive test ground, rows 100 m apart.
Vector3 StartOf(int car) { return Vector3(-60.0f + (car % 4) * 40.0f, 0.0f, -150.0f + (car / 4) * 100.0f); }

// The engine's frames of one 0.02 s physics step on the drive test ground, so the frame's own
// cost is in every case.
struct Drive {
    ::mw::Engine engine{EngineConfig{kStep, false, 0, MW_BENCH_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Bench");
    Drive() { Instantiate(Prefab{"DriveTestGround"}, Vector3::zero(), Quaternion::identity()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

// N boxes of 1,000 kg on four bare wheel colliders each, with the vehicle sub-stepping of the
// wheels (the physics layer alone: no car controller); rear drive, front wheels steered. Items are
// car steps.
void BareWheelColliders(benchmark::State& state) {
    Drive drive;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* car = drive.scene.CreateObject("Box");
        car->transform()->SetPosition(StartOf(i) + Vector3(0, 0.6f, 0));
        car->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
        bodies.push_back(car->AddComponent<Rigidbody>());
        bodies.back()->mass = 1000.0f;
        for (Vector3 at : {Vector3(-0.9f, -0.1f, 1.4f), Vector3(0.9f, -0.1f, 1.4f), Vector3(-0.9f, -0.1f, -1.4f),
                           Vector3(0.9f, -0.1f, -1.4f)}) {
            GameObject* go = drive.scene.CreateObject("Wheel", car->transform());
            go->transform()->SetLocalPosition(at);
            auto* wheel = go->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.2f;
            wheel->ConfigureVehicleSubsteps(40.0f, 100, 20);
            wheel->motorTorque = at.z < 0 ? 150.0f : 0.0f;
            wheel->steerAngle = at.z > 0 ? 15.0f : 0.0f;
        }
    }
    drive.Frames(100);
    for (auto _ : state) drive.engine.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["speed_mps"] = bodies.front()->velocity().magnitude();
}
BENCHMARK(BareWheelColliders)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Test cars driving steady circles at 15 m/s: engine, gearbox, brakes, steering and assists over
// four wheels and their colliders each. Items are car steps.
void TestCarStep(benchmark::State& state) {
    Drive drive;
    struct Car {
        CarController* car;
        ScriptedCarControl* control;
    };
    std::vector<Car> cars;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = Instantiate(Prefab{"TestCar"}, StartOf(i) + Vector3(0, 0.85f, 0), Quaternion::identity());
        auto* car = go->GetComponent<CarController>();
        auto* control = go->AddComponent<ScriptedCarControl>();
        car->SetCarControl(control);
        cars.push_back({car, control});
    }
    auto holdCircle = [&] {
        for (Car& c : cars) c.control->Set(Mathf::Clamp01((kCircleSpeed - c.car->CurrentSpeed) * 0.5f), 0.0f, 1.0f, false);
    };
    for (int i = 0; i < 500; ++i) {
        holdCircle();
        drive.engine.Frame();
    }
    for (auto _ : state) {
        holdCircle();
        drive.engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["speed_mps"] = cars[0].car->CurrentSpeed;
    state.counters["grounded"] = cars[0].car->VehicleIsGrounded ? 1 : 0;
}
BENCHMARK(TestCarStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same cars on Bullet's own ray-cast vehicle: a 1,000 kg chassis box with its centre of mass
// 0.3 m below the box centre, four wheels of 0.35 m with the same travel, spring and damper, rear
// drive and front steering, on a flat ground, stepped by 0.02 s with no sub-steps.
class BulletCars {
public:
    explicit BulletCars(int count) : world_(&dispatcher_, &broadphase_, &solver_, &configuration_), raycaster_(&world_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        ground_ = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape_);
        world_.addRigidBody(ground_.get());
        chassisShape_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), &boxShape_);
        for (int i = 0; i < count; ++i) AddCar(StartOf(i));
    }

    void Step() {
        for (Car& car : cars_) {
            float speed = static_cast<float>(car.vehicle->getCurrentSpeedKmHour()) / 3.6f;
            float force = Mathf::Clamp01((kCircleSpeed - speed) * 0.5f) * kMaxDriveForce;
            for (int wheel : {2, 3}) car.vehicle->applyEngineForce(force / 2.0f, wheel);
        }
        world_.stepSimulation(kStep, 0, kStep);
    }
    float Speed() const { return static_cast<float>(cars_.front().vehicle->getCurrentSpeedKmHour()) / 3.6f; }
    bool Grounded() const { return cars_.front().vehicle->getWheelInfo(0).m_raycastInfo.m_isInContact; }

    ~BulletCars() {
        for (Car& car : cars_) {
            world_.removeAction(car.vehicle.get());
            world_.removeRigidBody(car.chassis.get());
        }
        world_.removeRigidBody(ground_.get());
    }

private:
    static constexpr float kMass = 1000.0f;          // kg
    static constexpr float kMaxDriveForce = 4500.0f;  // N, the test car's first-gear pull
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> chassis;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void AddCar(Vector3 at) {
        Car car;
        btVector3 inertia;
        chassisShape_.calculateLocalInertia(kMass, inertia);
        // The body's origin is its centre of mass: 0.3 m below the box centre, 0.25 m above ground.
        car.motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, 0.25f, at.z)));
        car.chassis = std::make_unique<btRigidBody>(kMass, car.motion.get(), &chassisShape_, inertia);
        car.chassis->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(car.chassis.get());

        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 35000.0f / kMass;  // N/m per wheel, per kg of chassis
        tuning.m_suspensionCompression = 4500.0f / kMass;
        tuning.m_suspensionDamping = 4500.0f / kMass;
        tuning.m_maxSuspensionTravelCm = 20.0f;
        tuning.m_frictionSlip = 1.0f;
        tuning.m_maxSuspensionForce = 20000.0f;
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.chassis.get(), &raycaster_);
        car.vehicle->setCoordinateSystem(0, 1, 2);
        // Wheel tops 0.1 m below the body origin of the test car, 0.2 m above its centre of mass;
        // the spring's free length puts the rest at mid travel under the car's weight.
        float restLength = 0.1f + kMass * 9.81f / 4.0f / 35000.0f;
        for (Vector3 w : {Vector3(-0.9f, 0.2f, 1.4f), Vector3(0.9f, 0.2f, 1.4f), Vector3(-0.9f, 0.2f, -1.4f),
                          Vector3(0.9f, 0.2f, -1.4f)}) {
            btWheelInfo& wheel = car.vehicle->addWheel(btVector3(w.x, w.y, w.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                       restLength, 0.35f, tuning, w.z > 0);
            wheel.m_rollInfluence = 1.0f;  // tyre forces at the contact, as the wheel collider's
        }
        for (int wheel : {0, 1}) car.vehicle->setSteeringValue(btScalar(30.0f * Mathf::Deg2Rad), wheel);
        world_.addAction(car.vehicle.get());
        cars_.push_back(std::move(car));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btDefaultVehicleRaycaster raycaster_;
    btStaticPlaneShape groundShape_{btVector3(0, 1, 0), 0};  // endless, so a circle may wander
    btBoxShape boxShape_{btVector3(0.9f, 0.3f, 2.0f)};
    btCompoundShape chassisShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<Car> cars_;
};

void BulletRaycastVehicleStep(benchmark::State& state) {
    BulletCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < 500; ++i) cars.Step();
    for (auto _ : state) cars.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["speed_mps"] = cars.Speed();
    state.counters["grounded"] = cars.Grounded() ? 1 : 0;
}
BENCHMARK(BulletRaycastVehicleStep)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
