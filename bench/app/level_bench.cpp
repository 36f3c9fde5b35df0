// The level played headless as the executable plays it, riding: how many times faster than real time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_services.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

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
    fs::path folder = fs::temp_directory_path() / ("mw-level-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    LaunchOptions options;
    options.headless = true;
    options.saveDir = (folder / "save").string();
    Engine engine{EngineConfig{kFrameSeconds, false, 0, MW_BENCH_ASSET_DIR}};
    if (!GameServices::Install(engine, options)) {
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
    engine.ResetScene();
    fs::remove_all(folder);
}
BENCHMARK(HeadlessLevelRiding)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw
