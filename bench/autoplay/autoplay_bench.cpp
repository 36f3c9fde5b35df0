// The autoplay bot's headless level speed as a multiple of real time: game seconds played per second
// of the wall clock, for a level played by the bot to its verdict, and for the same level's frames
// with nobody playing (the game alone) beside it. The engine runs on one thread; run it pinned to a
// core (taskset -c N).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/app/headless_game.h"
#include "platform/core/engine.h"
#include "platform/store/save_system.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {
namespace {


constexpr int kLevelScene = 2;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLimitSeconds = 180.0;  // of game time, as the balance report allows a run
constexpr int kAloneFrames = 1800;        // 30 s of game time

// One level of that layout with skin 0 from a fresh save folder, the bot playing or not.
class BenchLevel {
public:
    BenchLevel(int layoutIndex, bool withBot) {
        if (!game_.installed()) return;
        SaveSystem::Save("indexLvl", layoutIndex);
        SaveSystem::Save("isFirstLoad", true);
        SaveSystem::Save("isCompleted", true);
        if (withBot) bot_ = &engine_.AddSystem<AutoplayBot>(1);
        valid_ = engine_.LoadSceneNow(kLevelScene);
    }

    bool valid() const { return valid_; }
    // Plays to the bot's verdict (or the limit); the game seconds played.
    double PlayToVerdict() {
        while (!engine_.quitRequested() && engine_.clock().unscaledTime < kLimitSeconds) engine_.Frame();
        return engine_.clock().unscaledTime;
    }
    double RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Frame();
        return engine_.clock().unscaledTime;
    }
    bool won() const { return bot_ && !bot_->levels().empty() && bot_->levels().back().verdict == "completed"; }

private:
    HeadlessGame game_{"mw-autoplay-bench"};
    Engine& engine_ = game_.engine();
    AutoplayBot* bot_ = nullptr;
    bool valid_ = false;
};

void ReportSpeed(benchmark::State& state, double gameSeconds) {
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

// A whole level, from the scene's load to the result screen the bot ends on.
void BotPlaysALevel(benchmark::State& state) {
    double gameSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        BenchLevel level(static_cast<int>(state.range(0)), true);
        if (!level.valid()) {
            state.SkipWithError("the level did not load");
            return;
        }
        gameSeconds += level.PlayToVerdict();
        wins += level.won();
    }
    ReportSpeed(state, gameSeconds);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BotPlaysALevel)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level's first 30 s with nobody at the stick: the game's own cost, for comparison.
void LevelAlone(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        BenchLevel level(static_cast<int>(state.range(0)), false);
        if (!level.valid()) {
            state.SkipWithError("the level did not load");
            return;
        }
        gameSeconds += level.RunFrames(kAloneFrames);
    }
    ReportSpeed(state, gameSeconds);
}
BENCHMARK(LevelAlone)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mw
