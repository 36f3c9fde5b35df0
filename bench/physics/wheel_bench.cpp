#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace mw {
namespace {

// Cars of a 1,000 kg box on four wheels with the vehicle sub-stepping (100 below 40 m/s, 20
// above), standing on a flat ground (a driving car would leave the ground over the iterations;
// the cost per step is the same below the threshold); one physics step per iteration.
void StepCars(benchmark::State& state) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Bench");
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
    int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        GameObject* car = scene.CreateObject("Car");
        car->transform()->SetPosition(Vector3((i % 5) * 4.0f, 0.6f, (i / 5) * 8.0f - 150.0f));
        car->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
        car->AddComponent<Rigidbody>()->mass = 1000.0f;
        for (Vector3 at : {Vector3(-0.9f, -0.1f, 1.4f), Vector3(0.9f, -0.1f, 1.4f), Vector3(-0.9f, -0.1f, -1.4f),
                           Vector3(0.9f, -0.1f, -1.4f)}) {
            GameObject* go = scene.CreateObject("Wheel", car->transform());
            go->transform()->SetLocalPosition(at);
            auto* wheel = go->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.2f;
            wheel->ConfigureVehicleSubsteps(40.0f, 100, 20);
        }
    }
    PhysicsWorld& world = scene.GetWorld<PhysicsWorld>();
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(StepCars)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
