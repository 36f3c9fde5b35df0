// The autoplay bot's headless level speed as a multiple of real time: game seconds played per second
// of the wall clock, for a level played by the bot to its verdict, and beside it for the same level
// with nobody playing (the game alone) and with the bot's touches replayed without the bot. All load
// the level as a player's game does, its navigation mesh read from the cache (a scratch folder,
// filled before the timing starts). The engine runs on one thread; run it pinned to a core
// (taskset -c N).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/input_recorder.h"
#include "app/input_recording.h"
#include "app/input_replayer.h"
#include "bench/app/headless_game.h"
#include "game/flow/level_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_world.h"
#include "platform/store/save_system.h"
#include "tools/autoplay/autoplay_bot.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr int kLevelScene = 2;
constexpr double kLimitSeconds = 180.0;  // of game time, as the balance report allows a run
constexpr int kAloneFrames = 1800;        // 30 s of game time

// One level of that layout with skin 0 from a fresh save folder, played by the bot, by a replay of
// its touches, or by nobody.
class BenchLevel {
public:
    BenchLevel(int layoutIndex, const fs::path& navCache) {
        if (!game_.installed()) return;
        NavSystem::Get().SetCacheFolder(navCache);
        SaveSystem::Save("indexLvl", layoutIndex);
        SaveSystem::Save("isFirstLoad", true);
        SaveSystem::Save("isCompleted", true);
    }

    void AddBot() { engine_.AddSystem<AutoplayBot>(1); }
    void RecordTo(const fs::path& file) {
        recorder_ = &engine_.AddSystem<InputRecorder>(file.string(), 0, kLevelScene, std::vector<InputRecording::StoreEntry>{});
        recorder_->Listen(InputSystem::Get());
    }
    void Replay(InputRecording recording) { replayer_ = &engine_.AddSystem<InputReplayer>(std::move(recording)); }
    // After the players are added; false when the level did not load.
    bool Load() {
        if (!game_.installed() || !engine_.LoadSceneNow(kLevelScene)) return false;
        NavWorld* nav = engine_.activeScene().FindWorld<NavWorld>();
        meshFromCache_ = nav && nav->info().source == NavMeshSource::Cache;
        return true;
    }

    bool meshFromCache() const { return meshFromCache_; }
    // Plays to the bot's verdict, the replay's end or the limit; the game seconds played.
    double PlayToVerdict() {
        while (!engine_.quitRequested() && engine_.clock().unscaledTime < kLimitSeconds) {
            if (!replayer_) {
                engine_.Frame();
            } else if (replayer_->finished()) {
                break;
            } else {
                engine_.Frame(replayer_->frameSeconds());
            }
        }
        if (recorder_) recorder_->Finish();
        return engine_.clock().unscaledTime;
    }
    double RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Frame();
        return engine_.clock().unscaledTime;
    }
    static bool won() { return LevelController::Instance() && LevelController::Instance()->verdict() == "completed"; }

private:
    HeadlessGame game_{"mw-autoplay-bench"};
    Engine& engine_ = game_.engine();
    InputRecorder* recorder_ = nullptr;
    InputReplayer* replayer_ = nullptr;
    bool meshFromCache_ = false;
};

// A scratch folder of one layout: its navigation mesh (the cache a player's game has), filled at
// once, and recordings.
class BenchScratch {
public:
    explicit BenchScratch(int layoutIndex)
        : layoutIndex_(layoutIndex),
          folder_(fs::temp_directory_path() / ("mw-autoplay-bench-scratch-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        loads_ = BenchLevel(layoutIndex, navCache()).Load();
    }
    ~BenchScratch() { fs::remove_all(folder_); }
    BenchScratch(const BenchScratch&) = delete;
    BenchScratch& operator=(const BenchScratch&) = delete;

    int layoutIndex() const { return layoutIndex_; }
    bool loads() const { return loads_; }
    fs::path navCache() const { return folder_ / "navmesh"; }
    // The touches of a run of the bot, in the frames they fell in.
    InputRecording BotTouches() const {
        fs::path file = folder_ / "bot.rec";
        BenchLevel level(layoutIndex_, navCache());
        level.AddBot();
        level.RecordTo(file);
        if (level.Load()) level.PlayToVerdict();
        return InputRecording::Load(file.string());
    }

private:
    int layoutIndex_;
    fs::path folder_;
    bool loads_ = false;
};

void ReportSpeed(benchmark::State& state, double gameSeconds, int cachedLoads) {
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["nav_cached"] = benchmark::Counter(cachedLoads, benchmark::Counter::kAvgIterations);
}

// Plays the level to its end each iteration, with the player that addPlayer adds.
void PlayToTheEnd(benchmark::State& state, const BenchScratch& scratch, const std::function<void(BenchLevel&)>& addPlayer) {
    double gameSeconds = 0.0;
    int wins = 0, cachedLoads = 0;
    for (auto _ : state) {
        BenchLevel level(scratch.layoutIndex(), scratch.navCache());
        addPlayer(level);
        if (!level.Load()) {
            state.SkipWithError("the level did not load");
            return;
        }
        cachedLoads += level.meshFromCache();
        gameSeconds += level.PlayToVerdict();
        wins += level.won();
    }
    ReportSpeed(state, gameSeconds, cachedLoads);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}

// A whole level, from the scene's load to the result screen the bot ends on.
void BotPlaysALevel(benchmark::State& state) {
    BenchScratch scratch(static_cast<int>(state.range(0)));
    PlayToTheEnd(state, scratch, [](BenchLevel& level) { level.AddBot(); });
}
BENCHMARK(BotPlaysALevel)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level's first 30 s with nobody at the stick: the game's own cost, for comparison.
void LevelAlone(benchmark::State& state) {
    BenchScratch scratch(static_cast<int>(state.range(0)));
    double gameSeconds = 0.0;
    int cachedLoads = 0;
    for (auto _ : state) {
        BenchLevel level(scratch.layoutIndex(), scratch.navCache());
        if (!level.Load()) {
            state.SkipWithError("the level did not load");
            return;
        }
        cachedLoads += level.meshFromCache();
        gameSeconds += level.RunFrames(kAloneFrames);
    }
    ReportSpeed(state, gameSeconds, cachedLoads);
}
BENCHMARK(LevelAlone)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bot's run of the level again, its touches replayed at the same frames without the bot: the
// game's cost of that run. BotPlaysALevel takes the bot's own cost on top.
void BotTouchesReplayed(benchmark::State& state) {
    BenchScratch scratch(static_cast<int>(state.range(0)));
    if (!scratch.loads()) {
        state.SkipWithError("the level did not load");
        return;
    }
    InputRecording touches = scratch.BotTouches();
    PlayToTheEnd(state, scratch, [&touches](BenchLevel& level) { level.Replay(touches); });
}
BENCHMARK(BotTouchesReplayed)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mw
