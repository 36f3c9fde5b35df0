/*
 * Keeps a key-value table in an SQLite file and goes on taking writes when the file cannot. Data
 * sits in layers: the database, held_ with writes the file refused, and the open groups; in reads
 * the newer layer wins. Outside a group a write goes to the database, or into held_ when that
 * fails, and a later write carries the held ones along in its transaction. Open decides state_ and
 * sets up the checkpointer; TryReopen runs it again when a write or a reset finds the file not
 * writable.
 */
#include "platform/store/sqlite_key_value_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/core/log.h"
#include "platform/store/no_restart_vfs.h"
#include "platform/store/wal_checkpointer.h"

namespace mw {

namespace fs = std::filesystem;

namespace {
constexpr const char* kKeptInMemory = "; saves are kept in memory until it can be written";

// "<file>.<tag>-YYYYMMDD-HHMMSS", with "-2", "-3"... when that name is taken.
fs::path FreeDatedName(const fs::path& file, const char* tag) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + "." + tag + "-" + stamp;
    std::string name = base;
    // The log's name is tested too, because MoveAside renames the log to this name plus -wal and
    // must not replace an older one. The first clash gives -2, the next -3.
    for (int counter = 2; fs::exists(name) || fs::exists(name + "-wal"); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

// Whether opening the file for writing can work now: a cheap look at the
// permissions, made before each write while the file refuses writes.
bool LooksWritable(const fs::path& file) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // SQLite creates its log and index beside the file, so the folder itself must allow new
    // entries.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return false;
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return true;  // it will be made
    if (!S_ISREG(info.st_mode) || access(file.c_str(), R_OK | W_OK) != 0) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = file.string() + suffix;
        struct stat companionInfo {};
        if (stat(companion.c_str(), &companionInfo) == 0 && access(companion.c_str(), W_OK) != 0 &&
            companionInfo.st_uid != geteuid()) {
            return false;  // not ours to make writable
        }
    }
    return true;
}
}  // namespace

SqliteKeyValueFile::SqliteKeyValueFile(fs::path path) : path_(std::move(path)) { Open(); }

SqliteKeyValueFile::~SqliteKeyValueFile() { Close(); }

void SqliteKeyValueFile::Close() {
    // The writer first: the checkpointer's connection, closing last, folds
    // the log into the file and removes it.
    db_.reset();
    checkpointer_.reset();
}

void SqliteKeyValueFile::Open() {
    KeyValueDatabase::Opened result;
    std::string reason;
    db_ = KeyValueDatabase::Open(path_, NoRestartVfs::Name(), result, reason);
    if (result == KeyValueDatabase::Opened::NotAStore) {
        // reason goes in as why the file is no store and comes back rewritten if the move fails. A
        // second refusal counts as Failed, so there is at most one move per Open.
        db_ = MoveAside(reason) ? KeyValueDatabase::Open(path_, NoRestartVfs::Name(), result, reason) : nullptr;
        if (!db_) result = KeyValueDatabase::Opened::Failed;
    }
    std::string problem;
    if (result == KeyValueDatabase::Opened::Writable && StartCheckpointer()) {
        state_ = State::Writable;
    } else if (result == KeyValueDatabase::Opened::Writable) {
        // Without the checkpoint thread the writer must be free to start the
        // log over, which the game's own VFS never is.
        db_ = KeyValueDatabase::Open(path_, nullptr, result, reason);
        if (db_) db_->CheckpointInCommits();
        state_ = db_ ? State::Writable : State::Unopened;
        problem = "cannot open " + path_.string() + ": " + reason;
    } else if (result == KeyValueDatabase::Opened::ReadOnly) {
        state_ = State::ReadOnly;
        problem = path_.string() + " is read-only: " + reason;
    } else {
        state_ = State::Unopened;
        problem = "cannot open " + path_.string() + ": " + reason;
    }
    if (!db_) db_ = KeyValueDatabase::InMemory();
    if (state_ == State::Writable) problem.clear();
    // A reopening that fails the same way says nothing new.
    if (!problem.empty() && problem != problem_) Log::Error(problem + kKeptInMemory);
    // Set even when the message was a repeat and not logged, so Write does not log it either.
    problemReported_ = !problem.empty();
    problem_ = problem;
}

bool SqliteKeyValueFile::StartCheckpointer() {
    try {
        checkpointer_ = std::make_unique<WalCheckpointer>(path_);
    } catch (const std::exception& failure) {
        Log::Warning(Log::Cat("no background checkpoints for ", path_.string(), ": ", failure.what(),
                              "; saves checkpoint as they are made"));
        return false;
    }
    // The callback holds a plain pointer, so the database must go before the checkpointer, as
    // Close does.
    db_->OnCommit([checkpointer = checkpointer_.get()](int walPages) { checkpointer->NoteCommit(walPages); });
    db_->CommitWithoutSync();
    return true;
}

bool SqliteKeyValueFile::TryReopen() {
    // Write calls this each time while the file is not writable, so the cheap check comes before a
    // full close and open.
    if (!LooksWritable(path_)) return false;
    Close();
    Open();
    return state_ == State::Writable;
}

bool SqliteKeyValueFile::MoveAside(std::string& reason) {
    fs::path aside = FreeDatedName(path_, "broken");
    std::error_code error;
    // The main file moves first; if that fails, its log and index have not been touched.
    fs::rename(path_, aside, error);
    if (error) {
        reason = Log::Cat("not a readable store (", reason, ") and it could not be moved to ", aside.string(), " (",
                          error.message(), "), so it is left untouched");
        return false;
    }
    // The log and index belong to the broken file: a stale log must never be
    // replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = path_.string() + suffix;
        if (fs::exists(companion)) fs::rename(companion, aside.string() + suffix, error);
    }
    Log::Warning(Log::Cat(path_.string(), " is not a readable store (", reason, "); moved it to ", aside.string(),
                          " and starting empty"));
    return true;
}

bool SqliteKeyValueFile::IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    // Unsigned matters: as signed char, UTF-8 bytes of 0x80 and above would be negative and count
    // as control characters. Here 0xC3 passes, while a space (0x20) and DEL (0x7f) are refused.
    for (unsigned char c : key) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

bool SqliteKeyValueFile::Put(const std::string& key, std::string_view type, const std::string& value) {
    if (!IsValidKey(key)) {
        Log::Error(Log::Cat("refused to save key \"", key, "\" in ", path_.string(),
                            ": a key is not empty and holds no spaces or control characters"));
        return false;
    }
    if (!groups_.empty()) {
        groups_.back()[key] = StoredEntry{key, std::string(type), value};
        return true;
    }
    // The direct path needs held_ empty: an older held value of this key would hide the new one
    // from Find and overwrite it at the next Write. If the Put fails, Write below tries again and,
    // failing that too, holds the entry.
    if (state_ == State::Writable && held_.empty() && db_->Put(key, type, value)) {
        ReportCheckpointError();
        return true;
    }
    return Write({{key, StoredEntry{key, std::string(type), value}}});
}

bool SqliteKeyValueFile::Remove(const std::string& key) {
    if (!IsValidKey(key)) return false;  // never saved
    if (!groups_.empty()) {
        // An empty entry marks a deletion, which hides the key in older layers until it is
        // written.
        groups_.back()[key] = std::nullopt;
        return true;
    }
    return Write({{key, std::nullopt}});
}

bool SqliteKeyValueFile::Write(KeyWrites writes) {
    if (state_ != State::Writable) TryReopen();
    if (state_ == State::Writable) {
        // New writes replace held ones of the same key: held a=1 with new a=2, b=3 writes a=2,
        // b=3. A copy is used so that held_ survives a failed transaction.
        KeyWrites all = held_;
        for (const auto& [key, entry] : writes) all[key] = entry;
        if (db_->WriteAll(all)) {
            if (!held_.empty()) {
                Log::Info(Log::Cat(path_.string(), " takes saves again: wrote the ", held_.size(),
                                   " kept in memory"));
            }
            held_.clear();
            problem_.clear();
            problemReported_ = false;
            ReportCheckpointError();
            return true;
        }
        // state_ stays Writable, so the next write tries the transaction again without reopening.
        problem_ = "cannot save in " + path_.string() + ": " + db_->error();
    }
    for (auto& [key, entry] : writes) held_[key] = std::move(entry);
    if (!problemReported_) {
        Log::Error(problem_ + kKeptInMemory);
        problemReported_ = true;
    }
    return false;
}

void SqliteKeyValueFile::ReportCheckpointError() {
    // There is none when saves checkpoint themselves. Otherwise a background error is logged at
    // the next successful write, and that write still counts as saved.
    if (!checkpointer_) return;
    if (std::optional<std::string> error = checkpointer_->TakeError()) {
        Log::Warning(Log::Cat("checkpoint of ", path_.string(), " failed: ", *error));
    }
}

std::optional<StoredEntry> SqliteKeyValueFile::Find(const std::string& key) const {
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        auto written = group->find(key);
        // Innermost group first; an empty entry found here means deleted, so the search stops
        // instead of returning the file's old value.
        if (written != group->end()) return written->second;
    }
    auto held = held_.find(key);
    if (held != held_.end()) return held->second;
    bool ok = true;
    std::optional<StoredEntry> entry = db_->Find(key, ok);
    if (!ok) Log::Error(Log::Cat("cannot read key \"", key, "\" in ", path_.string(), ": ", db_->error()));
    return entry;
}

std::vector<StoredEntry> SqliteKeyValueFile::Entries() const {
    std::vector<StoredEntry> stored;
    if (!db_->List(stored)) Log::Error(Log::Cat("cannot list ", path_.string(), ": ", db_->error()));
    KeyWrites merged;
    // Layers are applied oldest to newest so the last one wins. With a=1, b=2 in the file, b
    // deleted in held_ and a=5 in a group, the result is a=5 alone.
    for (StoredEntry& entry : stored) merged[entry.key] = std::move(entry);
    for (const auto& [key, entry] : held_) merged[key] = entry;
    for (const KeyWrites& group : groups_) {
        for (const auto& [key, entry] : group) merged[key] = entry;
    }
    std::vector<StoredEntry> entries;
    for (auto& [key, entry] : merged) {
        if (entry) entries.push_back(std::move(*entry));
    }
    return entries;
}

void SqliteKeyValueFile::BeginGroup() { groups_.emplace_back(); }

bool SqliteKeyValueFile::EndGroup(bool commit) {
    // Needs an open group, since back() on an empty vector is undefined. The group is taken off
    // before anything is written, so groups_.back() below is the outer one.
    KeyWrites writes = std::move(groups_.back());
    groups_.pop_back();
    if (!commit) return false;
    if (groups_.empty()) return Write(std::move(writes));
    for (auto& [key, entry] : writes) groups_.back()[key] = std::move(entry);
    return true;
}

fs::path SqliteKeyValueFile::Reset() {
    if (state_ != State::Writable && !TryReopen()) {
        Log::Error("nothing was reset: " + problem_);
        return {};
    }
    fs::path copy = FreeDatedName(path_, "reset");
    if (!db_->CopyTo(copy)) {
        Log::Error(Log::Cat("cannot copy ", path_.string(), " to ", copy.string(), ": ", db_->error(),
                            "; nothing was reset"));
        return {};
    }
    if (!db_->DeleteEverything()) {
        Log::Error(Log::Cat("cannot empty ", path_.string(), ": ", db_->error()));
        return {};
    }
    // Otherwise the next write would put the held values back into the emptied store.
    held_.clear();
    return copy;
}

void SqliteKeyValueFile::WarnTypeMismatch(const StoredEntry& entry, std::string_view wanted) const {
    Log::Warning(Log::Cat(path_.string(), ": key \"", entry.key, "\" is stored as ", entry.type, ", read as ", wanted,
                          "; using the default"));
}

void SqliteKeyValueFile::WarnUnreadable(const StoredEntry& entry) const {
    Log::Warning(Log::Cat(path_.string(), ": key \"", entry.key, "\" holds \"", entry.value,
                          "\", which is not a valid ", entry.type, "; using the default"));
}

}  // namespace mw
