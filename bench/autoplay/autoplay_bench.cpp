// The autoplay bot's headless level speed as a multiple of real time: game seconds played per second
// of the wall clock, for a level played by the bot to its verdict, and for the same level's frames
// with nobody playing (the game alone) beside it. Both load the level as a player's game does, its
// navigation mesh read from the cache (a scratch folder, filled before the timing starts). The engine
// runs on one thread; run it pinned to a core (taskset -c N).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/app/headless_game.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_world.h"
#include "platform/store/save_system.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr int kLevelScene = 2;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLimitSeconds = 180.0;  // of game time, as the balance report allows a run
constexpr int kAloneFrames = 1800;        // 30 s of game time

// One level of that layout with skin 0 from a fresh save folder, the bot playing or not.
class BenchLevel {
public:
    BenchLevel(int layoutIndex, bool withBot, const fs::path& navCache) {
        if (!game_.installed()) return;
        NavSystem::Get().SetCacheFolder(navCache);
        SaveSystem::Save("indexLvl", layoutIndex);
        SaveSystem::Save("isFirstLoad", true);
        SaveSystem::Save("isCompleted", true);
        if (withBot) bot_ = &engine_.AddSystem<AutoplayBot>(1);
        valid_ = engine_.LoadSceneNow(kLevelScene);
        NavWorld* nav = engine_.activeScene().FindWorld<NavWorld>();
        meshFromCache_ = nav && nav->info().source == NavMeshSource::Cache;
    }

    bool valid() const { return valid_; }
    bool meshFromCache() const { return meshFromCache_; }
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
    bool meshFromCache_ = false;
};

// A scratch cache folder holding the layout's navigation mesh, as a player's game has one.
fs::path FilledNavCache(int layoutIndex) {
    fs::path folder = fs::temp_directory_path() / ("mw-autoplay-bench-navmesh-" + std::to_string(getpid()));
    fs::remove_all(folder);
    BenchLevel(layoutIndex, false, folder);
    return folder;
}

void ReportSpeed(benchmark::State& state, double gameSeconds, int cachedLoads) {
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["nav_cached"] = benchmark::Counter(cachedLoads, benchmark::Counter::kAvgIterations);
}

// A whole level, from the scene's load to the result screen the bot ends on.
void BotPlaysALevel(benchmark::State& state) {
    int layout = static_cast<int>(state.range(0));
    fs::path navCache = FilledNavCache(layout);
    double gameSeconds = 0.0;
    int wins = 0, cachedLoads = 0;
    for (auto _ : state) {
        BenchLevel level(layout, true, navCache);
        if (!level.valid()) {
            state.SkipWithError("the level did not load");
            break;
        }
        cachedLoads += level.meshFromCache();
        gameSeconds += level.PlayToVerdict();
        wins += level.won();
    }
    fs::remove_all(navCache);
    ReportSpeed(state, gameSeconds, cachedLoads);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BotPlaysALevel)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level's first 30 s with nobody at the stick: the game's own cost, for comparison.
void LevelAlone(benchmark::State& state) {
    int layout = static_cast<int>(state.range(0));
    fs::path navCache = FilledNavCache(layout);
    double gameSeconds = 0.0;
    int cachedLoads = 0;
    for (auto _ : state) {
        BenchLevel level(layout, false, navCache);
        if (!level.valid()) {
            state.SkipWithError("the level did not load");
            break;
        }
        cachedLoads += level.meshFromCache();
        gameSeconds += level.RunFrames(kAloneFrames);
    }
    fs::remove_all(navCache);
    ReportSpeed(state, gameSeconds, cachedLoads);
}
BENCHMARK(LevelAlone)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mw
