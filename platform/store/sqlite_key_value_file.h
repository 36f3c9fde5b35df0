#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/key_value_database.h"

namespace mw {

class WalCheckpointer;

// A typed key-value table in one SQLite file, shared by the save store and the
// stored settings. Used from one thread (the game loop).
//
// Every Put is its own commit, handed to the operating system before it
// returns, so a killed game keeps it; it does not wait for the disk. A
// background thread (WalCheckpointer) syncs and checkpoints shortly after, so
// a power cut may lose the last moments but never damages the file.
//
// A file that is not a readable store (not SQLite, damaged, or another
// program's database) is renamed to "<file>.broken-YYYYMMDD-HHMMSS" with one
// warning, and the store starts empty. A file that cannot be written (read
// only, no space, cannot be opened at all) is left alone: one error says why,
// the store keeps the writes it could not make in memory (reads see them),
// and writes them all as soon as the file takes writes again. Nothing is ever
// deleted.
class SqliteKeyValueFile {
public:
    explicit SqliteKeyValueFile(std::filesystem::path path);
    ~SqliteKeyValueFile();
    SqliteKeyValueFile(const SqliteKeyValueFile&) = delete;
    SqliteKeyValueFile& operator=(const SqliteKeyValueFile&) = delete;

    // Keys are not empty and hold no spaces, line breaks or other control
    // characters (so that one line of a dump is one entry).
    static bool IsValidKey(std::string_view key);

    // True when the write reached the file (or, inside a group, the group).
    // A bad key is refused with an error and nothing is written.
    bool Put(const std::string& key, std::string_view type, const std::string& value);
    bool Remove(const std::string& key);
    std::optional<StoredEntry> Find(const std::string& key) const;
    // Sorted by key (byte order).
    std::vector<StoredEntry> Entries() const;
    // Copies the file to "<file>.reset-YYYYMMDD-HHMMSS", then empties the
    // store. Returns the copy's path; on failure nothing is emptied and the
    // result is empty.
    std::filesystem::path Reset();

    // Writes between BeginGroup and EndGroup are held back and reach the file
    // together, in one transaction, when the outermost group commits; an
    // abandoned group's writes are dropped. Reads see the held-back writes.
    // An inner group that commits hands its writes to the group around it.
    // EndGroup is true when the writes reached the file (or the outer group).
    void BeginGroup();
    bool EndGroup(bool commit);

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
    // False when the file could not be opened at all (nothing of it is read).
    bool opened() const { return state_ != State::Unopened; }
    // True when the file takes writes and none is waiting in memory.
    bool writable() const { return state_ == State::Writable && held_.empty(); }
    // Why the file is not writable or not opened, naming it ("cannot open
    // .../save.db: ...", ".../save.db is read-only: ..."); empty when it is.
    const std::string& problem() const { return problem_; }

private:
    enum class State { Writable, ReadOnly, Unopened };

    void Open();
    bool TryReopen();
    bool StartCheckpointer();
    void Close();
    // Renames the file (and its log) aside; on failure rewrites the reason.
    bool MoveAside(std::string& reason);
    // Writes the held writes and these in one transaction, or holds these.
    bool Write(KeyWrites writes);
    void ReportCheckpointError();
    void WarnTypeMismatch(const StoredEntry& entry, std::string_view wanted) const;
    void WarnUnreadable(const StoredEntry& entry) const;

    std::filesystem::path path_;
    State state_ = State::Unopened;
    std::string problem_;
    bool problemReported_ = false;
    std::unique_ptr<KeyValueDatabase> db_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    KeyWrites held_;                 // writes the file could not take yet
    std::vector<KeyWrites> groups_;  // the open groups, innermost last
};

}  // namespace mw
