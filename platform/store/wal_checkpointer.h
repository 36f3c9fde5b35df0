#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace mw {

// Takes every disk sync and every checkpoint of a store off the writer's
// thread. The writer commits into the write-ahead log without syncing (the
// operating system holds each commit at once, so a killed game keeps it);
// this thread, through a connection of its own, copies the log into the file
// and syncs both, 200 ms after the first commit it has not synced yet, in a
// pause of the writer.
//
// It also empties the log (a truncating checkpoint, the only way the log
// starts over, see NoRestartVfs) when everything is copied and the writer
// stayed quiet meanwhile: once the writer has been idle for a second, or
// sooner when the log has grown long. Emptying holds the writer off for as
// long as the file system takes to cut the file. A log that grows past its
// limit under saves that never pause is emptied anyway; then the writer may
// also wait for the few frames copied last.
//
// Its connection is the last one to close: it folds the log into the file.
class WalCheckpointer {
public:
    static constexpr std::chrono::milliseconds kDelay{200};       // from a commit to its sync
    static constexpr std::chrono::milliseconds kIdle{1000};       // of the writer, before the log is emptied
    static constexpr std::chrono::milliseconds kWriterPause{2};   // after a commit, before a checkpoint runs
    static constexpr std::chrono::milliseconds kWriterAway{100};  // without commits: not saving frame by frame
    static constexpr int kLongLog = 256;                           // pages (4 KiB each): emptied when quiet
    static constexpr int kLongestLog = 2048;                       // pages: emptied in any case

    // Throws std::runtime_error when its connection cannot be opened.
    explicit WalCheckpointer(const std::filesystem::path& databasePath);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the writer after each commit with the log's length in pages.
    void NoteCommit(int walPages);
    // The last checkpoint failure, once (the log is not thread-safe, so the
    // writer reports it).
    std::optional<std::string> TakeError();

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    // Copies the log into the file; empties it when that is cheap or overdue.
    void CheckpointCommitsUpTo(std::uint64_t seen);
    // Cuts the log to zero bytes once it is all copied; false when the writer
    // kept it busy.
    bool EmptyLog(std::chrono::milliseconds longestLockWait);
    void NoteFailure();
    static int WaitForWriter(void* self, int attempt);

    std::filesystem::path logPath_;
    sqlite3* db_ = nullptr;
    std::chrono::milliseconds lockWait_{0};  // how long EmptyLog waits for the writer
    std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t commits_ = 0;       // noted so far
    std::uint64_t checkpointed_ = 0;  // commits that a checkpoint has taken care of
    int walPages_ = 0;                // as of the last commit or emptying
    Clock::time_point due_;           // of the next checkpoint
    Clock::time_point lastCommit_;
    bool stop_ = false;
    std::optional<std::string> error_;
    std::thread thread_;
};

}  // namespace mw
