/*
 * Runs passive checkpoints on a worker thread that has its own SQLite connection. NoteCommit
 * passes the log length to Run, which checkpoints with the lock released and then leaves a
 * catch-up flag, and the message of a failure, for the writer to take. The mutex guards what both
 * threads touch.
 */
#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace mw {

namespace {
constexpr int kWalPagesLimit = 512;
constexpr auto kQuietTime = std::chrono::milliseconds(200);
}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& databasePath) {
    int rc = sqlite3_open_v2(databasePath.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // SQLite may hand back a handle even when opening fails, so it is closed here, after its
        // message was copied.
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    sqlite3_busy_timeout(db_, 1000);
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // Run may be inside a checkpoint, so the connection can close only once the thread has ended.
    thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::NoteCommit(int walPages) {
    {
        std::lock_guard lock(mutex_);
        walPages_ = walPages;
    }
    if (walPages >= kWalPagesLimit) wake_.notify_one();
}

bool WalCheckpointer::TakeCatchUp() {
    std::lock_guard lock(mutex_);
    return std::exchange(catchUp_, false);
}

std::optional<std::string> WalCheckpointer::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || walPages_ > 0; });
        wake_.wait_for(lock, kQuietTime, [this] { return stop_ || walPages_ >= kWalPagesLimit; });
        if (stop_) return;
        // Cleared before unlocking, so a commit noted during the checkpoint counts towards the
        // next round.
        walPages_ = 0;
        lock.unlock();
        // Passive: never waits for the writer, and the writer never waits for it.
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        std::string failure = rc == SQLITE_OK || rc == SQLITE_BUSY ? "" : sqlite3_errmsg(db_);
        lock.lock();
        if (!failure.empty()) error_ = failure;
        // Set even when the checkpoint failed or was busy.
        catchUp_ = true;
    }
}

}  // namespace mw
