#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

// One row of a key-value file: the key, its type name and its value as text.
struct StoredEntry {
    std::string key;
    std::string type;
    std::string value;
};

// Writes by key; no value for a key that is deleted.
using KeyWrites = std::map<std::string, std::optional<StoredEntry>>;

// One SQLite connection to a key-value file: the checks that the file is one
// of ours, its table and its statements. It decides nothing: what a failure
// means is up to its owner.
class KeyValueDatabase {
public:
    enum class Opened {
        Writable,
        ReadOnly,   // readable, but the file, its folder or its disk refuse writing
        NotAStore,  // not SQLite, damaged, or another program's database
        Failed,     // cannot be opened at all
    };

    // Opens the file, creating it when missing, in write-ahead-log mode without
    // automatic checkpoints. `vfs` is an SQLite VFS name (nullptr: the
    // default). `reason` says why when the result is not Writable; the
    // database is null for NotAStore and Failed.
    static std::unique_ptr<KeyValueDatabase> Open(const std::filesystem::path& path, const char* vfs,
                                                  Opened& result, std::string& reason);
    // An empty store that lives in memory.
    static std::unique_ptr<KeyValueDatabase> InMemory();
    ~KeyValueDatabase();
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

    bool Put(const std::string& key, std::string_view type, const std::string& value);
    // True when done, whether or not the key was there.
    bool Delete(const std::string& key);
    // Every write in one transaction: all of them or none.
    bool WriteAll(const KeyWrites& writes);
    // Nothing when the key is missing or cannot be read (then ok is false).
    std::optional<StoredEntry> Find(const std::string& key, bool& ok);
    // Sorted by key (byte order).
    bool List(std::vector<StoredEntry>& entries);
    bool DeleteEverything();
    // A compact copy of the file (VACUUM INTO), synced to disk.
    bool CopyTo(const std::filesystem::path& copy);

    // Commits without waiting for the disk: only for a connection that never
    // starts the log over (see NoRestartVfs), beside a checkpointer that syncs.
    void CommitWithoutSync();
    // SQLite's own way, for when there is no checkpointer: checkpoints inside
    // commits now and then, each synced.
    void CheckpointInCommits();
    // Called after each commit with the length of the log in pages.
    void OnCommit(std::function<void(int)> listener);
    // The last failure, in SQLite's words.
    const std::string& error() const;

private:
    explicit KeyValueDatabase(sqlite3* db) : db_(db) {}
    // `name` is the path, or a URI for it.
    static std::unique_ptr<KeyValueDatabase> OpenWith(const std::filesystem::path& path, const std::string& name,
                                                      int flags, const char* vfs, Opened& result, std::string& reason);
    Opened Prepare(const std::filesystem::path& path, std::string& reason);
    Opened CheckReadable(std::string& reason);
    Opened CheckSchema(bool readOnly, std::string& reason);
    bool Exec(const char* sql);
    // Steps a statement that returns no rows and makes it ready again.
    bool Run(sqlite3_stmt* statement);
    // Notes SQLite's message as the last failure; always false.
    bool Failed();
    bool RollBack();
    bool PrepareStatements();
    static int CommitHook(void* self, sqlite3* db, const char* name, int walPages);

    sqlite3* db_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    std::function<void(int)> onCommit_;
    std::string failure_;
};

}  // namespace mw
