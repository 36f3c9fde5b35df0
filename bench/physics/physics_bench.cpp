/*
 * Measures two physics costs: stepping a world of moving bodies and casting rays through a crowded
 * one. Each benchmark builds its scene in an engine of its own and steps the world once before
 * timing starts, so construction and that first step stay out of the result.
 */
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace mw {
namespace {

// A floor with bodies dropped in a grid above it, falling and piling up (so they stay awake).
void StepWithBodies(benchmark::State& state) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_BENCH_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Bench");
    GameObject* ground = scene.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(200, 1, 200);
    int count = static_cast<int>(state.range(0));
    // Finds the smallest square grid that holds all the bodies: 10 bodies give a side of 4, and
    // 1000 give 32.
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateObject("Body");
        // The height repeats every five rows. With 100 bodies the side is 10, so body 57 is in
        // column 7 of row 5, at (10.5, 1.0, 7.5).
        go->transform()->SetPosition(Vector3((i % side) * 1.5f, 1.0f + (i / side % 5) * 1.2f, (i / side) * 1.5f));
        if (i % 2) go->AddComponent<BoxCollider>(); else go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = scene.GetWorld<PhysicsWorld>();
    world.Step(0.02f);
    for (auto _ : state) {
        // Keeps settled bodies from dropping out of the simulation. The lookup and the wake-up
        // calls are part of the measured time.
        for (Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) body->WakeUp();
        world.Step(0.02f);
    }
    // An item is one step of the whole world, not one body.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepWithBodies)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 rays across a level-sized scene: a 400 m ground, 2,000 static boxes and 100 bodies.
void ThousandRaycasts(benchmark::State& state) {
    // The fixed seed 7 keeps the random layout and rays alike between runs, so that their timings
    // can be compared.
    Engine engine{EngineConfig{1.0 / 60.0, false, 7, MW_BENCH_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Bench");
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = scene.CreateObject("Prop");
        go->transform()->SetPosition(Vector3(Random::Range(-200.0f, 200.0f), 1, Random::Range(-200.0f, 200.0f)));
        go->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* go = scene.CreateObject("Body");
        go->transform()->SetPosition(Vector3(Random::Range(-50.0f, 50.0f), 3, Random::Range(-50.0f, 50.0f)));
        go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = scene.GetWorld<PhysicsWorld>();
    world.Step(0.02f);
    // The rays are prepared before timing, so random number generation is not measured and each
    // iteration casts the same set.
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        Vector3 from(Random::Range(-200.0f, 200.0f), 1.5f, Random::Range(-200.0f, 200.0f));
        // Rays run level or slightly downwards from a height of 1.5, within the 0 to 2 height of
        // the boxes, so they can meet boxes as well as the ground.
        Vector3 direction(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.0f), Random::Range(-1.0f, 1.0f));
        rays.emplace_back(from, direction);
    }
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& ray : rays) hits += world.Raycast(ray, 100.0f, nullptr) ? 1 : 0;
        // Keeps the compiler from discarding the ray casts because their count is otherwise
        // unused.
        benchmark::DoNotOptimize(hits);
    }
    // Each iteration casts 1000 rays, so the reported rate is in rays.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandRaycasts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
