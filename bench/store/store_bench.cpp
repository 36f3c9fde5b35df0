// Cost of saving as the game does it, beside bare SQLite doing the same
// upserts in the same run: one save (a coin), a hundred saves in one frame
// (the grid), and the longest any frame waits on the store over a few seconds
// of play, checkpoints included.
//
// Files go to $MW_BENCH_SAVE_DIR, else to a folder in the current directory
// (a real disk: a tmpfs makes every sync free and the numbers meaningless).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/save_group.h"
#include "platform/store/save_store.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchFolder {
public:
    BenchFolder() {
        const char* chosen = std::getenv("MW_BENCH_SAVE_DIR");
        fs::path root = chosen ? fs::path(chosen) : fs::current_path();
        path_ = root / ("mw-bench-store-" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The same table and upsert as the store, on one plain connection in WAL mode
// with synchronous=NORMAL and SQLite's own checkpoints inside commits.
class BareSqlite {
public:
    explicit BareSqlite(const fs::path& folder) {
        sqlite3_open((folder / "bare.db").c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                     " value TEXT NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO entries VALUES(?1, 'int', ?2) ON CONFLICT(key)"
                           " DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &put_, nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    bool Save(const std::string& key, int value) {
        std::string text = std::to_string(value);
        sqlite3_bind_text(put_, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(put_, 2, text.c_str(), -1, SQLITE_STATIC);
        bool done = sqlite3_step(put_) == SQLITE_DONE;
        sqlite3_reset(put_);
        return done;
    }
    // In one transaction, as the store's group writes them.
    void SaveTogether(const std::vector<std::string>& keys, int value) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const std::string& key : keys) Save(key, value);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

// Our store with the same calls.
class GameStore {
public:
    explicit GameStore(const fs::path& folder) : store_(folder) {}
    bool Save(const std::string& key, int value) { return store_.Save(key, value); }
    void SaveTogether(const std::vector<std::string>& keys, int value) {
        SaveGroup group(store_);
        for (const std::string& key : keys) store_.Save(key, value);
        group.Commit();
    }

private:
    SaveStore store_;
};

class Waits {
public:
    template <class Work>
    void Time(Work&& work) {
        Clock::time_point start = Clock::now();
        work();
        microseconds_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (microseconds_.empty()) return;
        std::sort(microseconds_.begin(), microseconds_.end());
        state.counters["median_us"] = microseconds_[microseconds_.size() / 2];
        state.counters["p99_us"] = microseconds_[microseconds_.size() * 99 / 100];
        state.counters["max_us"] = microseconds_.back();
        state.counters["over_1ms"] = static_cast<double>(
            microseconds_.end() - std::upper_bound(microseconds_.begin(), microseconds_.end(), 1000.0));
    }

private:
    std::vector<double> microseconds_;
};

template <class Store>
void BM_OneSave(benchmark::State& state) {
    BenchFolder folder;
    Store store(folder.path());
    Waits waits;
    int money = 0;
    for (auto _ : state) waits.Time([&] { store.Save("ammountMoney", ++money); });
    waits.Report(state);
}
BENCHMARK(BM_OneSave<GameStore>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSave<BareSqlite>)->Unit(benchmark::kMicrosecond);

std::vector<std::string> GridKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("_monowheelType" + std::to_string(i));
    return keys;
}

// The grid saves every platform when the lobby is left: a hundred keys in one
// frame, each its own commit.
template <class Store>
void BM_HundredSavesInOneFrame(benchmark::State& state) {
    BenchFolder folder;
    Store store(folder.path());
    const std::vector<std::string> keys = GridKeys();
    Waits waits;
    int round = 0;
    for (auto _ : state) {
        ++round;
        waits.Time([&] {
            for (const std::string& key : keys) store.Save(key, round % 12);
        });
    }
    waits.Report(state);
}
BENCHMARK(BM_HundredSavesInOneFrame<GameStore>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredSavesInOneFrame<BareSqlite>)->Unit(benchmark::kMillisecond);

// The same hundred keys as one group: one commit.
template <class Store>
void BM_HundredSavesInOneGroup(benchmark::State& state) {
    BenchFolder folder;
    Store store(folder.path());
    const std::vector<std::string> keys = GridKeys();
    Waits waits;
    int round = 0;
    for (auto _ : state) waits.Time([&] { store.SaveTogether(keys, ++round % 12); });
    waits.Report(state);
}
BENCHMARK(BM_HundredSavesInOneGroup<GameStore>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredSavesInOneGroup<BareSqlite>)->Unit(benchmark::kMicrosecond);

// Ten seconds of play at 60 frames a second: the money and a counter saved
// every frame, a burst of ten now and then, the whole grid with the money as
// one group now and then, and the rest of each frame spent elsewhere (asleep
// here), so that checkpoints come and go as they would (bare SQLite's own
// come every 1000 pages, a few times in the run). Reports how long each
// frame waited on the store.
template <class Store>
void BM_LongestFrameWait(benchmark::State& state) {
    constexpr int kFrames = 600;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    BenchFolder folder;
    std::vector<std::string> gridAndMoney = GridKeys();
    gridAndMoney.push_back("ammountMoney");
    Waits waits;
    for (auto _ : state) {
        Store store(folder.path());
        for (int frame = 0; frame < kFrames; ++frame) {
            Clock::time_point start = Clock::now();
            waits.Time([&] {
                store.Save("ammountMoney", frame);
                store.Save("killsCount", frame);
                if (frame % 30 == 0) {
                    for (int i = 0; i < 10; ++i) store.Save("timeBoost" + std::to_string(i), frame);
                }
                if (frame % 100 == 50) store.SaveTogether(gridAndMoney, frame % 12);
            });
            std::this_thread::sleep_until(start + kFrame);
        }
    }
    waits.Report(state);
}
BENCHMARK(BM_LongestFrameWait<GameStore>)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestFrameWait<BareSqlite>)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
