#include "platform/store/wal_checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace mw {

namespace {
// The writer holds the log for microseconds; emptying it waits no longer than
// this for the writer to let go, unless the log is overdue.
constexpr std::chrono::milliseconds kQuietLockWait{20};
constexpr std::chrono::milliseconds kOverdueLockWait{2000};

// A truncation is only durable once the file's size is synced.
void SyncFile(const std::filesystem::path& file) {
    int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& databasePath)
    : logPath_(databasePath.string() + "-wal") {
    int rc = sqlite3_open_v2(databasePath.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // A connection attaches to the log only when it first reads; until then
    // its checkpoints would copy nothing.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    sqlite3_busy_handler(db_, &WalCheckpointer::WaitForWriter, this);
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
    bool first;
    {
        std::lock_guard lock(mutex_);
        first = commits_ == checkpointed_;
        lastCommit_ = Clock::now();
        if (first) due_ = lastCommit_ + kDelay;
        ++commits_;
        walPages_ = walPages;
    }
    if (first || walPages >= kLongestLog) wake_.notify_one();
}

std::optional<std::string> WalCheckpointer::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    auto commitsToSync = [this] { return stop_ || commits_ != checkpointed_; };
    while (!stop_) {
        if (!commitsToSync()) {
            // Everything is on disk; the log is emptied once the writer is idle.
            if (walPages_ == 0) {
                wake_.wait(lock, commitsToSync);
            } else if (!wake_.wait_until(lock, lastCommit_ + kIdle, commitsToSync)) {
                std::uint64_t seen = commits_;
                lock.unlock();
                bool emptied = EmptyLog(kQuietLockWait);
                lock.lock();
                if (emptied && commits_ == seen) walPages_ = 0;
                if (!emptied) lastCommit_ = Clock::now();  // try again after another idle while
            }
            continue;
        }
        auto overdue = [this] { return stop_ || walPages_ >= kLongestLog; };
        wake_.wait_until(lock, due_, overdue);
        // A writer saving frame by frame saves at the start of its frames: the
        // checkpoint (and emptying the log) runs just after the next of them,
        // in the pause before the one after. A writer that never pauses gets
        // it a delay later anyway.
        const Clock::time_point ready = Clock::now(), latest = ready + kDelay;
        auto inPause = [&] {
            Clock::time_point now = Clock::now();
            return now >= lastCommit_ + kWriterAway || (lastCommit_ >= ready && now >= lastCommit_ + kWriterPause);
        };
        while (!overdue() && !inPause() && Clock::now() < latest) wake_.wait_for(lock, kWriterPause, overdue);
        if (stop_) break;
        std::uint64_t seen = commits_;
        lock.unlock();
        CheckpointCommitsUpTo(seen);
        lock.lock();
        checkpointed_ = seen;
        // Commits made meanwhile get their own checkpoint, a delay later.
        if (commits_ != checkpointed_) due_ = Clock::now() + kDelay;
    }
}

void WalCheckpointer::CheckpointCommitsUpTo(std::uint64_t seen) {
    int logFrames = 0, copiedFrames = 0;
    // Passive: copies what no reader still needs, and never holds up the writer.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) return NoteFailure();
    bool quiet, overdue;
    {
        std::lock_guard lock(mutex_);
        quiet = commits_ == seen;
        overdue = walPages_ >= kLongestLog;
    }
    bool cheap = quiet && copiedFrames == logFrames && logFrames >= kLongLog;
    if (!(cheap || overdue) || !EmptyLog(overdue ? kOverdueLockWait : kQuietLockWait)) return;
    std::lock_guard lock(mutex_);
    if (commits_ == seen || walPages_ >= kLongestLog) walPages_ = 0;  // the writer's next commit tells the length
}

bool WalCheckpointer::EmptyLog(std::chrono::milliseconds longestLockWait) {
    lockWait_ = longestLockWait;
    // Truncate: waits for the writer to let go, copies what the writer added
    // since, and cuts the log to zero bytes.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        SyncFile(logPath_);
        return true;
    }
    if (rc != SQLITE_BUSY) NoteFailure();
    return false;
}

void WalCheckpointer::NoteFailure() {
    std::string failure = sqlite3_errmsg(db_);
    std::lock_guard lock(mutex_);
    error_ = failure;
}

int WalCheckpointer::WaitForWriter(void* self, int attempt) {
    constexpr auto kPause = std::chrono::microseconds(20);
    if (attempt * kPause >= static_cast<WalCheckpointer*>(self)->lockWait_) return 0;
    std::this_thread::sleep_for(kPause);
    return 1;
}

}  // namespace mw
