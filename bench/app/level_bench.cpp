// The level played headless as the executable plays it, riding: how many times faster than real time.
#include <benchmark/benchmark.h>


#include <string>

#include "bench/app/headless_game.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"

namespace mw {
namespace {


constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRideFrames = 480;  // 8 s of riding, then the level starts again

// Loads the level and holds the finger down and drags it up, as a player starts to ride.
void StartRiding(Engine& engine) {
    engine.LoadSceneNow(engine.SceneIndexOf("Level"));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    };
    Console& console = Console::Get();
    frames(30);
    console.Execute("touch down 270 300");
    frames(6);
    console.Execute("touch move 270 400");
    frames(18);
    console.Execute("touch move 270 600");
    frames(30);
}

void HeadlessLevelRiding(benchmark::State& state) {
    HeadlessGame game("mw-level-bench");
    Engine& engine = game.engine();
    if (!game.installed()) {
        state.SkipWithError("the game's services did not start");
        return;
    }
    StartRiding(engine);
    int ridden = 0;
    for (auto _ : state) {
        if (++ridden == kRideFrames) {
            state.PauseTiming();
            StartRiding(engine);
            ridden = 0;
            state.ResumeTiming();
        }
        engine.Frame();
    }
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessLevelRiding)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
