// Cost of saving, as the game does it: one durable save per coin, a burst of
// saves in one frame (the grid), and the longest the caller ever waits.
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
#include <vector>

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

struct WaitStats {
    std::vector<double> microseconds;

    template <class SaveOnce>
    void Time(SaveOnce&& save) {
        Clock::time_point start = Clock::now();
        save();
        microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    void Report(benchmark::State& state) {
        if (microseconds.empty()) return;
        std::sort(microseconds.begin(), microseconds.end());
        state.counters["median_us"] = microseconds[microseconds.size() / 2];
        state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
        state.counters["p999_us"] = microseconds[microseconds.size() * 999 / 1000];
        state.counters["over_5ms"] = static_cast<double>(
            microseconds.end() - std::upper_bound(microseconds.begin(), microseconds.end(), 5000.0));
        state.counters["max_wait_ms"] = microseconds.back() / 1000.0;
    }
};

void BM_OneSave(benchmark::State& state) {
    BenchFolder folder;
    SaveStore store(folder.path());
    WaitStats stats;
    int money = 0;
    for (auto _ : state) stats.Time([&] { store.Save("ammountMoney", ++money); });
    stats.Report(state);
}
BENCHMARK(BM_OneSave)->Unit(benchmark::kMicrosecond);

// The grid saves every platform when the lobby is left: a hundred keys at once.
void BM_HundredSavesInOneFrame(benchmark::State& state) {
    BenchFolder folder;
    SaveStore store(folder.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("_monowheelType" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys) store.Save(key, round % 12);
    }
}
BENCHMARK(BM_HundredSavesInOneFrame)->Unit(benchmark::kMillisecond);

constexpr int kLongRunSaves = 100000;

// The longest single wait over a long run: checkpoints run on the store's own
// thread, so no save should ever pay for one.
void BM_LongestWaitOver100kSaves(benchmark::State& state) {
    BenchFolder folder;
    WaitStats stats;
    for (auto _ : state) {
        SaveStore store(folder.path());
        for (int i = 0; i < kLongRunSaves; ++i) {
            stats.Time([&] { store.Save("key" + std::to_string(i % 200), i); });
        }
    }
    stats.Report(state);
}
BENCHMARK(BM_LongestWaitOver100kSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline for the one above: the same durable upsert on a plain connection
// that checkpoints inside its commits, as SQLite does by default.
void BM_LongestWaitOver100kSaves_InlineCheckpointBaseline(benchmark::State& state) {
    BenchFolder folder;
    WaitStats stats;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open((folder.path() / "baseline.db").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                     "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                     " value TEXT NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO entries VALUES(?1, 'int', ?2) ON CONFLICT(key)"
                           " DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &put, nullptr);
        for (int i = 0; i < kLongRunSaves; ++i) {
            std::string key = "key" + std::to_string(i % 200);
            std::string value = std::to_string(i);
            stats.Time([&] {
                sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(put, 2, value.c_str(), -1, SQLITE_STATIC);
                sqlite3_step(put);
                sqlite3_reset(put);
            });
        }
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    stats.Report(state);
}
BENCHMARK(BM_LongestWaitOver100kSaves_InlineCheckpointBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
