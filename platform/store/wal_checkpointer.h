#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace mw {

// Copies a WAL-mode database's log back into the main file on a thread of its
// own, through its own connection, so that no commit of the writer ever pays
// for a checkpoint. A checkpoint runs shortly after the writer goes quiet, or
// at once when the log has grown past a limit. The writer's durability does
// not depend on it: every commit is already synced in the log.
//
// A passive checkpoint cannot finish while the writer keeps appending, and
// the log only starts over once every frame is back in the file. So after
// each background checkpoint the writer is asked to catch up itself: by then
// only the few frames written meanwhile are left, and the log restarts
// instead of growing without end.
class WalCheckpointer {
public:
    // Throws std::runtime_error when the second connection cannot be opened.
    explicit WalCheckpointer(const std::filesystem::path& databasePath);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the writer after each commit with the log's length in pages.
    void NoteCommit(int walPages);
    // The last checkpoint failure, once (the log is not thread-safe, so the
    // writer reports it).
    std::optional<std::string> TakeError();
    // True once after each background checkpoint: the writer should run a
    // passive checkpoint of its own before its next commit.
    bool TakeCatchUp();

private:
    void Run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    int walPages_ = 0;
    bool stop_ = false;
    bool catchUp_ = false;
    std::optional<std::string> error_;
    std::thread thread_;
};

}  // namespace mw
