#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mw {

class WalCheckpointer;

// One row of a key-value file: the key, its type name and its value as text.
struct StoredEntry {
    std::string key;
    std::string type;
    std::string value;
};

// A typed key-value table in one SQLite file, shared by the save store and the
// stored settings.
//
// Every Put is its own transaction, synced to the write-ahead log before it
// returns, so a finished write survives a crash or a kill. Checkpoints run on
// a background thread (see WalCheckpointer), never inside a write.
//
// A file that is not a readable store (not SQLite, damaged, or another
// program's database) is renamed to "<file>.broken-YYYYMMDD-HHMMSS" with one
// warning, and the store starts empty. A file that cannot be opened at all
// (no permission, no space) is left alone: an error is logged and the store
// lives in memory for this run. Nothing is ever deleted.
class SqliteKeyValueFile {
public:
    explicit SqliteKeyValueFile(std::filesystem::path path);
    ~SqliteKeyValueFile();
    SqliteKeyValueFile(const SqliteKeyValueFile&) = delete;
    SqliteKeyValueFile& operator=(const SqliteKeyValueFile&) = delete;

    void Put(const std::string& key, std::string_view type, const std::string& value);
    std::optional<StoredEntry> Find(const std::string& key) const;
    // True when the key existed.
    bool Remove(const std::string& key);
    // Sorted by key (byte order).
    std::vector<StoredEntry> Entries() const;
    // Writes between BeginGroup and EndGroup are held back and reach the file
    // together, in one transaction, when the outermost group commits; an
    // abandoned group's writes are dropped. Reads see the held-back writes.
    // An inner group that commits hands its writes to the group around it.
    void BeginGroup();
    void EndGroup(bool commit);

    // Copies the file to "<file>.reset-YYYYMMDD-HHMMSS", then empties the
    // store. Returns the copy's path; on failure nothing is emptied and the
    // result is empty.
    std::filesystem::path Reset();

    // The value under the key read as `type`, or the fallback when the key is
    // missing, holds another type (one warning naming both) or holds text
    // that `parse` refuses (one warning).
    template <class T, class Parse>
    T Load(const std::string& key, std::string_view type, T fallback, Parse parse) const {
        std::optional<StoredEntry> entry = Find(key);
        if (!entry) return fallback;
        if (entry->type != type) {
            WarnTypeMismatch(*entry, type);
            return fallback;
        }
        auto value = parse(entry->value);
        if (!value) {
            WarnUnreadable(*entry);
            return fallback;
        }
        return *value;
    }

    const std::filesystem::path& path() const { return path_; }
    // False when the store fell back to memory.
    bool persistent() const { return persistent_; }

private:
    enum class OpenResult { Ok, NotAStore, Failed };

    // A group's writes by key; no entry for a key it deleted.
    using GroupWrites = std::map<std::string, std::optional<StoredEntry>>;

    OpenResult OpenFile(std::string& reason);
    OpenResult CheckReadable(std::string& reason);
    OpenResult CheckSchema(std::string& reason);
    bool Exec(const char* sql, std::string& reason);
    // Renames the file (and its log) aside; on failure rewrites the reason.
    bool MoveAside(std::string& reason);
    void OpenInMemory();
    void Close();
    void Prepare();
    void StartCheckpointer();
    bool WriteRow(const std::string& key, std::string_view type, const std::string& value);
    bool DeleteRow(const std::string& key);
    std::optional<StoredEntry> FindRow(const std::string& key) const;
    void WriteGroup(const GroupWrites& writes);
    void ReportFailure(const std::string& action, const std::string& key) const;
    void WarnTypeMismatch(const StoredEntry& entry, std::string_view wanted) const;
    void WarnUnreadable(const StoredEntry& entry) const;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int walPages);

    std::filesystem::path path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* list_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::vector<GroupWrites> groups_;  // the open groups, innermost last
};

}  // namespace mw
