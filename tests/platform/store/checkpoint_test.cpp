#include <dlfcn.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/store/save_group.h"
#include "platform/store/save_store.h"
#include "platform/store/wal_checkpointer.h"
#include "tests/platform/store/temp_folder.h"

namespace {

// Every disk sync of this program passes through here (SQLite's too), so a
// test can tell which thread synced.
std::atomic<std::thread::id> watchedThread{};
std::atomic<int> syncsOnWatchedThread{0};
std::atomic<int> syncsElsewhere{0};

int CountSync(const char* name, int fd) {
    if (watchedThread.load() != std::thread::id{}) {
        (std::this_thread::get_id() == watchedThread.load() ? syncsOnWatchedThread : syncsElsewhere)++;
    }
    using Sync = int (*)(int);
    static Sync fsyncNext = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    static Sync fdatasyncNext = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return (name[1] == 's' ? fsyncNext : fdatasyncNext)(fd);
}

}  // namespace

extern "C" int fsync(int fd) { return CountSync("fsync", fd); }
extern "C" int fdatasync(int fd) { return CountSync("fdatasync", fd); }

namespace mw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits up to a long deadline for something the store's thread does by itself.
bool Eventually(const std::function<bool()>& condition) {
    for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
        if (condition()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

// The value of the key in the main file alone, as a power cut right now would
// leave it if the log were lost.
int InMainFile(const fs::path& folder, const std::string& key) {
    fs::path copy = folder / "copy";
    fs::create_directories(copy);
    fs::copy_file(folder / SaveStore::kFileName, copy / SaveStore::kFileName, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open_v2((copy / SaveStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &find, nullptr);
    sqlite3_bind_text(find, 1, key.c_str(), -1, SQLITE_STATIC);
    int value = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int(find, 0) : -1;
    sqlite3_finalize(find);
    sqlite3_close(db);
    fs::remove_all(copy);
    return value;
}

std::uintmax_t LogSize(const fs::path& folder) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(folder / "save.db-wal", error);
    return error ? 0 : size;
}

TEST(Checkpoint, EverySparseSaveReachesTheMainFileAndTheLogEmptiesWithoutAnotherSave) {
    TempFolder folder;
    SaveStore store(folder.path());
    for (int money = 1; money <= 3; ++money) {
        store.Save("ammountMoney", money);
        EXPECT_GT(LogSize(folder.path()), 0u);
        EXPECT_TRUE(Eventually([&] { return InMainFile(folder.path(), "ammountMoney") == money; }))
            << "save " << money << " never reached the main file";
    }
    EXPECT_TRUE(Eventually([&] { return LogSize(folder.path()) == 0; }));
}

TEST(Checkpoint, SavesEveryFrameReachTheMainFileWhileTheyGoOn) {
    TempFolder folder;
    SaveStore store(folder.path());
    // A save every few milliseconds, never idle, and too few to make the log
    // overdue: only a checkpoint in a pause between two saves copies them.
    bool reached = false;
    for (int money = 1; money < WalCheckpointer::kLongestLog / 2 && !reached; ++money) {
        store.Save("ammountMoney", money);
        std::this_thread::sleep_for(5ms);
        reached = InMainFile(folder.path(), "ammountMoney") > 0;
    }
    EXPECT_TRUE(reached) << "no save reached the main file while saving went on";
}

class WatchSyncs {
public:
    WatchSyncs() {
        syncsOnWatchedThread = 0;
        syncsElsewhere = 0;
        watchedThread = std::this_thread::get_id();
    }
    ~WatchSyncs() { watchedThread = std::thread::id{}; }
};

TEST(Checkpoint, TheSavingThreadNeverSyncsTheDiskNorCheckpoints) {
    TempFolder folder;
    SaveStore store(folder.path());
    store.Save("lvlNumber", 1);  // the file and its log exist
    ASSERT_TRUE(Eventually([&] { return LogSize(folder.path()) == 0; }));
    WatchSyncs watch;

    // Sparse saves, each with a checkpoint in between, and an emptied log.
    for (int money = 0; money < 3; ++money) {
        store.Save("ammountMoney", money);
        ASSERT_TRUE(Eventually([&] { return InMainFile(folder.path(), "ammountMoney") == money; }));
    }
    ASSERT_TRUE(Eventually([&] { return LogSize(folder.path()) == 0; }));
    // A frame that saves the whole grid, then a level advance as a group.
    for (int platform = 0; platform < 100; ++platform) store.Save("_monowheelType" + std::to_string(platform), 1);
    {
        SaveGroup group(store);
        store.Save("lvlNumber", 2);
        store.Save("indexLvl", 1);
        group.Commit();
    }
    // Saves that never pause, until the log is past its limit and is emptied anyway.
    for (int i = 0; i < 3 * WalCheckpointer::kLongestLog; ++i) {
        store.Save("key" + std::to_string(i % 50), std::vector<int>(100, i));
    }
    store.Save("lvlNumber", 3);
    ASSERT_TRUE(Eventually([&] { return LogSize(folder.path()) == 0; }));

    EXPECT_EQ(syncsOnWatchedThread, 0);
    EXPECT_GT(syncsElsewhere, 0) << "the checkpoint thread never synced";
    EXPECT_EQ(InMainFile(folder.path(), "indexLvl"), 1);
    EXPECT_EQ(InMainFile(folder.path(), "lvlNumber"), 3);
}

}  // namespace
}  // namespace mw
