#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace mw {
namespace {

constexpr float kStep = 0.02f;  // s

// Enemy-like objects: a kinematic body with a trigger capsule and a solid child, standing in rows
// under a trigger that touches them all, so every removal also ends contact pairs.
std::vector<GameObject*> Populate(Scene& scene, int count) {
    GameObject* zone = scene.CreateObject("Zone");
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->radius = 1000.0f;
    trigger->isTrigger = true;
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateObject("Enemy");
        go->transform()->SetPosition(Vector3((i % 100) * 3.0f, 0, (i / 100) * 3.0f));
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<CapsuleCollider>()->isTrigger = true;
        scene.CreateObject("Body", go->transform())->AddComponent<SphereCollider>();
        objects.push_back(go);
    }
    return objects;
}

// The frame in which every one of the objects is destroyed.
void DestroyInOneFrame(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine engine{EngineConfig{kStep, false, 0, MW_BENCH_ASSET_DIR}};
        Scene& scene = engine.ResetScene("Bench");
        std::vector<GameObject*> objects = Populate(scene, count);
        engine.Frame();
        engine.Frame();
        auto start = std::chrono::steady_clock::now();
        for (GameObject* go : objects) Object::Destroy(go);
        engine.Frame(0.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(scene.objectCount());
    }
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyInOneFrame)->Arg(500)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
