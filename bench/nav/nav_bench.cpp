// Navigation costs: the crowd's step against a bare DetourCrowd on the same mesh, the build of the
// largest layout's mesh, and a level load with its mesh cached.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/nav/bare_detour_crowd.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_world.h"
#include "platform/store/save_system.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr float kStep = 0.02f;  // s, one physics step
constexpr int kLayouts = 10;
constexpr int kWarmUpSteps = 150;
constexpr int kMeasuredSteps = 500;

EngineConfig BenchEngine() { return EngineConfig{1.0 / 50.0, false, 0, MW_BENCH_ASSET_DIR}; }

// The layout with the largest ground, by the area its geometry covers.
int LargestLayout() {
    Engine engine{BenchEngine()};
    int largest = 1;
    float largestArea = 0.0f;
    for (int i = 1; i <= kLayouts; ++i) {
        Scene& scene = engine.ResetScene("Layout");
        Instantiate(Prefab{"Level" + std::to_string(i)});
        Vector3 size = NavGeometry::FromScene(scene).bounds().size();
        if (size.x * size.z > largestArea) {
            largestArea = size.x * size.z;
            largest = i;
        }
    }
    return largest;
}

// The rider the crowd chases: weaving down the road and back.
Vector3 Rider(int step) {
    float t = static_cast<float>(step) * kStep;
    return Vector3(6.0f * std::sin(t * 0.7f), 0, 85.0f + 45.0f * std::sin(t * 0.12f));
}

// Agents in rows behind the start of the road, 1.2 m apart.
Vector3 StartOf(int i) { return Vector3(-14.0f + (i % 24) * 1.2f, 0, 5.0f + (i / 24) * 1.2f); }

// Every agent asks for the rider each step, as enemies do.
void CrowdChase(benchmark::State& state) {
    Engine engine{BenchEngine()};
    Scene& scene = engine.ResetScene("Chase");
    GameObject* layout = Instantiate(Prefab{"Level" + std::to_string(LargestLayout())});
    if (Transform* own = layout->transform()->Find("Enemies")) own->gameObject()->SetActive(false);  // the test's agents alone
    NavWorld& world = scene.GetWorld<NavWorld>();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* enemy = scene.CreateObject("Enemy");
        enemy->transform()->SetPosition(StartOf(i));
        agents.push_back(enemy->AddComponent<NavMeshAgent>());
        agents.back()->stoppingDistance = 1.0f;
    }
    int step = 0;
    auto advance = [&] {
        Vector3 rider = Rider(step++);
        for (NavMeshAgent* agent : agents) agent->SetDestination(rider);
        world.Step(kStep);
    };
    while (step < kWarmUpSteps) advance();
    for (auto _ : state) advance();
    state.counters["on_mesh"] = world.agentsOnMesh();
}
BENCHMARK(CrowdChase)->Arg(50)->Arg(300)->Arg(1000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// The same chase on a bare DetourCrowd over the same mesh (bare_detour_crowd.h).
void BareDetourCrowdChase(benchmark::State& state) {
    Engine engine{BenchEngine()};
    Scene& scene = engine.ResetScene("Chase");
    Instantiate(Prefab{"Level" + std::to_string(LargestLayout())});
    int count = static_cast<int>(state.range(0));
    BareDetourCrowd crowd(*scene.GetWorld<NavWorld>().mesh(), count);
    for (int i = 0; i < count; ++i) crowd.Add(StartOf(i));
    int step = 0;
    auto advance = [&] { crowd.Step(Rider(step++), kStep); };
    while (step < kWarmUpSteps) advance();
    for (auto _ : state) advance();
}
BENCHMARK(BareDetourCrowdChase)->Arg(50)->Arg(300)->Arg(1000)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// Collecting the largest layout's geometry and building its mesh with Recast.
void BuildLargestLayoutMesh(benchmark::State& state) {
    Engine engine{BenchEngine()};
    int largest = LargestLayout();
    Scene& scene = engine.ResetScene("Layout");
    Instantiate(Prefab{"Level" + std::to_string(largest)});
    int polygons = 0;
    for (auto _ : state) {
        NavGeometry geometry = NavGeometry::FromScene(scene);
        NavMeshBuilder::Result built = NavMeshBuilder::Build(geometry, NavSystem::Get().build);
        polygons = built.polygons;
        benchmark::DoNotOptimize(built.data.data());
    }
    state.SetLabel("Level" + std::to_string(largest));
    state.counters["polygons"] = polygons;
}
BENCHMARK(BuildLargestLayoutMesh)->Unit(benchmark::kMillisecond);

// Loading the level scene on the largest layout, its mesh read from the cache (state.range(0) == 1)
// or built (0), as a player's next level loads.
void LevelLoad(benchmark::State& state) {
    fs::path folder = fs::temp_directory_path() / ("mw-nav-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "save");
    Engine engine{BenchEngine()};
    engine.AddSystem<SaveSystem>(folder / "save");
    SaveSystem::Save("indexLvl", LargestLayout() - 1);
    bool cached = state.range(0) == 1;
    NavSystem::Get().SetCacheFolder(cached ? folder / "navmesh" : fs::path());
    int levelScene = engine.SceneIndexOf("Level");
    engine.LoadSceneNow(levelScene);  // fills the cache
    double navMilliseconds = 0.0;
    for (auto _ : state) {
        engine.LoadSceneNow(levelScene);
        navMilliseconds += engine.activeScene().GetWorld<NavWorld>().info().milliseconds;
    }
    NavWorld& world = engine.activeScene().GetWorld<NavWorld>();
    state.SetLabel(cached ? "cached mesh" : "mesh built");
    state.counters["nav_ms"] = navMilliseconds / static_cast<double>(state.iterations());
    state.counters["from_cache"] = world.info().source == NavMeshSource::Cache;
    engine.ResetScene();
    fs::remove_all(folder);
}
BENCHMARK(LevelLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
