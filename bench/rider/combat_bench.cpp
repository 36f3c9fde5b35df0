// A level frame with a crowd of enemies chasing the standing monowheel on the largest layout: the whole
// frame (the crowd, the physics, the game's components and the engine's services), with the crowd's and
// the physics' shares timed inside it, beside a bare DetourCrowd of as many agents on the same mesh.
// The engine runs on one thread; run it pinned to a core (taskset -c N).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <string>

#include "bench/app/headless_game.h"
#include "bench/nav/bare_detour_crowd.h"
#include "game/rider/enemy.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_world.h"
#include "platform/nav/nav_world.h"
#include "platform/store/save_system.h"

namespace mw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevelScene = 2;
constexpr int kLargestLayoutIndex = 9;  // Level10: 32 m by 170 m of road
constexpr int kSettleFrames = 30;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 500;  // 8.3 s: the crowd is still on its way at the end
constexpr int kAcross = 20;           // enemies a row
constexpr float kSpacing = 1.2f;      // m between enemies
constexpr float kCrowdStart = 60.0f;  // m up the road: 50 m ahead of the rider's start
constexpr float kStep = 0.02f;        // s, the level's physics step

// Worlds run in their order each physics step: a mark before the navigation world (-200), one between
// it and the physics world (-100) and one after that split the step into the crowd and the physics.
template <int Order>
class StepMark : public SceneWorld {
public:
    explicit StepMark(Scene&) {}
    int order() const override { return Order; }
    void OnPhase(FramePhase phase, float) override {
        if (phase == FramePhase::FixedStep) at = Clock::now();
    }
    Clock::time_point at;
};

class StepSplit : public SceneWorld {
public:
    explicit StepSplit(Scene& scene)
        : beforeCrowd_(scene.GetWorld<StepMark<-300>>()), beforePhysics_(scene.GetWorld<StepMark<-150>>()) {}
    int order() const override { return -50; }
    void Reset() {
        crowd = physics = {};
        steps = 0;
    }
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::FixedStep) return;
        Clock::time_point now = Clock::now();
        crowd += beforePhysics_.at - beforeCrowd_.at;
        physics += now - beforePhysics_.at;
        ++steps;
    }
    Clock::duration crowd{}, physics{};
    int steps = 0;

private:
    StepMark<-300>& beforeCrowd_;
    StepMark<-150>& beforePhysics_;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Where the i-th enemy starts: rows across the road, up ahead of the rider.
Vector3 RowPlace(int i) {
    return Vector3(kSpacing * (static_cast<float>(i % kAcross) - (kAcross - 1) / 2.0f), 0,
                   kCrowdStart + kSpacing * static_cast<float>(i / kAcross));
}

// The game's level scene on the largest layout, its own enemies replaced by rows of them up the road,
// all heading for the monowheel that waits at the start (with health enough to stand the whole run).
class ChaseLevel {
public:
    explicit ChaseLevel(int enemies) {
        if (!game_.installed()) return;
        SaveSystem::Save("indexLvl", kLargestLayoutIndex);
        SaveSystem::Save("isFirstLoad", false);
        if (!engine_.LoadSceneNow(kLevelScene)) return;
        Scene& scene = engine_.activeScene();
        if (GameObject* own = scene.Find("Enemies")) Object::Destroy(own);
        monowheel_ = scene.FindObjectOfType<Monowheel>();
        for (int i = 0; i < enemies; ++i) Instantiate(Prefab{"Enemy"}, RowPlace(i), Quaternion::Euler(0, 180, 0));
        for (int i = 0; i < kSettleFrames; ++i) engine_.Frame();
        if (monowheel_) monowheel_->gameObject()->GetComponent<WheelHealth>()->ammmountHealth = INT_MAX / 2;
        split_ = &scene.GetWorld<StepSplit>();
    }

    bool valid() const { return monowheel_ != nullptr && split_ != nullptr; }
    void Frame() { engine_.Frame(); }
    StepSplit& split() { return *split_; }
    int chasing() {
        int count = 0;
        for (Enemy* enemy : engine_.activeScene().FindObjectsOfType<Enemy>())
            count += enemy->_agent->isOnNavMesh() && enemy->_agent->velocity().magnitude() > 0.5f;
        return count;
    }
    Vector3 rider() const { return monowheel_->transform()->position(); }
    NavMesh& mesh() { return *engine_.activeScene().GetWorld<NavWorld>().mesh(); }

private:
    HeadlessGame game_{"mw-combat-bench"};
    Engine& engine_ = game_.engine();
    Monowheel* monowheel_ = nullptr;
    StepSplit* split_ = nullptr;
};

void ChaseFrame(benchmark::State& state) {
    ChaseLevel level(static_cast<int>(state.range(0)));
    if (!level.valid()) {
        state.SkipWithError("the level scene did not load");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) level.Frame();
    StepSplit& split = level.split();
    split.Reset();
    Clock::duration frames{};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        level.Frame();
        frames += Clock::now() - start;
    }
    double count = static_cast<double>(state.iterations());
    double crowd = Milliseconds(split.crowd) / count, physics = Milliseconds(split.physics) / count;
    state.counters["frame_ms"] = Milliseconds(frames) / count;
    state.counters["crowd_ms"] = crowd;
    state.counters["physics_ms"] = physics;
    state.counters["game_ms"] = Milliseconds(frames) / count - crowd - physics;
    state.counters["crowd_step_ms"] = Milliseconds(split.crowd) / split.steps;
    state.counters["steps_a_frame"] = split.steps / count;
    state.counters["chasing"] = level.chasing();
}
BENCHMARK(ChaseFrame)->Arg(300)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// A bare DetourCrowd of as many agents on the same mesh, from the same rows towards the same rider, one
// physics step an iteration.
void BareCrowdStep(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    ChaseLevel level(0);
    if (!level.valid()) {
        state.SkipWithError("the level scene did not load");
        return;
    }
    BareDetourCrowd crowd(level.mesh(), count);
    for (int i = 0; i < count; ++i) crowd.Add(RowPlace(i));
    Vector3 rider = level.rider();
    for (int i = 0; i < kWarmUpFrames; ++i) crowd.Step(rider, kStep);
    for (auto _ : state) crowd.Step(rider, kStep);
}
BENCHMARK(BareCrowdStep)->Arg(300)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
