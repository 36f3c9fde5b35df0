#include <benchmark/benchmark.h>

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

// Both cases run whole engine frames of one 0.02 s physics step on the drive test ground, so
// the frame's own cost is in both and the difference is the car's simulation.
struct Drive {
    ::mw::Engine engine{EngineConfig{0.02, false, 0, MW_BENCH_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Bench");
    Drive() { Instantiate(Prefab{"DriveTestGround"}, Vector3::zero(), Quaternion::identity()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

// Four bare wheel colliders under a 1,000 kg box, with the vehicle sub-stepping of the wheels.
void BareWheelColliders(benchmark::State& state) {
    Drive drive;
    GameObject* car = drive.scene.CreateObject("Box");
    car->transform()->SetPosition(Vector3(0, 0.6f, -150));
    car->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
    car->AddComponent<Rigidbody>()->mass = 1000.0f;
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
    drive.Frames(100);
    for (auto _ : state) drive.engine.Frame();
    state.counters["speed_mps"] = car->GetComponent<Rigidbody>()->velocity().magnitude();
}
BENCHMARK(BareWheelColliders)->Unit(benchmark::kMicrosecond);

// The test car driving a steady circle: engine, gearbox, brakes, steering and assists over its
// four wheels and their colliders.
void CarPhysicsStep(benchmark::State& state) {
    Drive drive;
    GameObject* go = Instantiate(Prefab{"TestCar"}, Vector3(0, 0.85f, -150), Quaternion::identity());
    auto* car = go->GetComponent<CarController>();
    auto* control = go->AddComponent<ScriptedCarControl>();
    car->SetCarControl(control);
    auto holdFifteen = [&] { control->Set(Mathf::Clamp01((15.0f - car->CurrentSpeed) * 0.5f), 0.0f, 1.0f, false); };
    for (int i = 0; i < 500; ++i) {
        holdFifteen();
        drive.engine.Frame();
    }
    for (auto _ : state) {
        holdFifteen();
        drive.engine.Frame();
    }
    state.counters["speed_mps"] = car->CurrentSpeed;
    state.counters["grounded"] = car->VehicleIsGrounded ? 1 : 0;
}
BENCHMARK(CarPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
