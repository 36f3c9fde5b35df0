#include "platform/store/sqlite_key_value_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/core/log.h"
#include "platform/store/wal_checkpointer.h"

namespace mw {

namespace fs = std::filesystem;

namespace {
// Marks our files in the SQLite header, so another program's database is told apart.
constexpr int kApplicationId = 0x4D57534B;
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)"
    " WITHOUT ROWID;"
    "PRAGMA application_id = 1297568587;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1297568587);

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement and returns the first column of every row.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// "<file>.<tag>-YYYYMMDD-HHMMSS", with "-2", "-3"... when that name is taken.
fs::path FreeDatedName(const fs::path& file, const char* tag) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + "." + tag + "-" + stamp;
    std::string name = base;
    for (int counter = 2; fs::exists(name) || fs::exists(name + "-wal"); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

// True for a missing or empty file too: both become a new store.
bool HasSqliteHeader(const fs::path& file) {
    static const char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

// VACUUM INTO leaves its output unsynced; the copy must be on disk before the
// original is emptied.
bool SyncToDisk(const fs::path& file) {
    for (const fs::path& target : {file, file.parent_path()}) {
        int fd = open(target.c_str(), O_RDONLY);
        if (fd < 0) return false;
        bool synced = fsync(fd) == 0;
        close(fd);
        if (!synced) return false;
    }
    return true;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

SqliteKeyValueFile::SqliteKeyValueFile(fs::path path) : path_(std::move(path)) {
    std::string reason;
    OpenResult result = OpenFile(reason);
    if (result == OpenResult::NotAStore) {
        Close();
        result = MoveAside(reason) ? OpenFile(reason) : OpenResult::Failed;
    }
    if (result == OpenResult::Ok) {
        StartCheckpointer();
    } else {
        if (!reason.empty()) {
            Log::Error(Log::Cat("cannot open ", path_.string(), ": ", reason,
                                "; this run's values are kept in memory only"));
        }
        Close();
        OpenInMemory();
    }
    Prepare();
}

SqliteKeyValueFile::~SqliteKeyValueFile() { Close(); }

SqliteKeyValueFile::OpenResult SqliteKeyValueFile::OpenFile(std::string& reason) {
    // SQLite itself would fold or delete a log beside a file it cannot read;
    // a file that is plainly not SQLite is moved aside before SQLite sees it.
    if (!HasSqliteHeader(path_)) {
        reason = "not an SQLite file";
        return OpenResult::NotAStore;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);
    OpenResult result = CheckReadable(reason);
    if (result == OpenResult::Ok) result = CheckSchema(reason);
    if (result != OpenResult::Ok) return result;
    // Each commit is synced in the log; checkpoints are the background thread's.
    std::vector<std::string> mode;
    rc = QueryColumn(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK || mode.empty() || mode[0] != "wal") {
        reason = rc != SQLITE_OK ? sqlite3_errmsg(db_) : "write-ahead log not available";
        return OpenResult::Failed;
    }
    if (!Exec("PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 0;"
              "PRAGMA journal_size_limit = 8388608;",
              reason)) {
        return OpenResult::Failed;
    }
    persistent_ = true;
    return OpenResult::Ok;
}

SqliteKeyValueFile::OpenResult SqliteKeyValueFile::CheckReadable(std::string& reason) {
    std::vector<std::string> problems;
    int rc = QueryColumn(db_, "PRAGMA quick_check", problems);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    if (problems.empty() || problems[0] != "ok") {
        reason = "damaged: " + (problems.empty() ? std::string("no check result") : problems[0]);
        return OpenResult::NotAStore;
    }
    return OpenResult::Ok;
}

SqliteKeyValueFile::OpenResult SqliteKeyValueFile::CheckSchema(std::string& reason) {
    std::vector<std::string> tables, applicationId, userVersion, columns;
    int rc = QueryColumn(db_, "SELECT name FROM sqlite_schema", tables);
    if (rc == SQLITE_OK) rc = QueryColumn(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryColumn(db_, "PRAGMA user_version", userVersion);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? OpenResult::NotAStore : OpenResult::Failed;
    }
    if (tables.empty() && applicationId.at(0) == "0") {
        return Exec(kCreateSchema, reason) ? OpenResult::Ok : OpenResult::Failed;
    }
    if (applicationId.at(0) != std::to_string(kApplicationId)) {
        reason = "not a store of this game (another program's database?)";
        return OpenResult::NotAStore;
    }
    if (userVersion.at(0) != std::to_string(kSchemaVersion)) {
        reason = "unknown store version " + userVersion.at(0);
        return OpenResult::NotAStore;
    }
    QueryColumn(db_, "SELECT name FROM pragma_table_info('entries') ORDER BY cid", columns);
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "its entries table is missing or has other columns";
        return OpenResult::NotAStore;
    }
    return OpenResult::Ok;
}

bool SqliteKeyValueFile::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteKeyValueFile::MoveAside(std::string& reason) {
    fs::path aside = FreeDatedName(path_, "broken");
    std::error_code error;
    fs::rename(path_, aside, error);
    if (error) {
        reason = Log::Cat("not a readable store (", reason, ") and it could not be moved to ",
                          aside.string(), " (", error.message(), "), so it is left untouched");
        return false;
    }
    // The log and index belong to the broken file: a stale log must never be
    // replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = path_.string() + suffix;
        if (fs::exists(companion)) fs::rename(companion, aside.string() + suffix, error);
    }
    Log::Warning(Log::Cat(path_.string(), " is not a readable store (", reason, "); moved it to ",
                          aside.string(), " and starting empty"));
    return true;
}

void SqliteKeyValueFile::OpenInMemory() {
    persistent_ = false;
    sqlite3_open(":memory:", &db_);
    std::string reason;
    Exec(kCreateSchema, reason);
}

void SqliteKeyValueFile::Close() {
    checkpointer_.reset();
    for (sqlite3_stmt** statement : {&put_, &find_, &remove_, &list_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The last connection to close folds the log into the file and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteKeyValueFile::Prepare() {
    sqlite3_prepare_v3(db_,
                       "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3)"
                       " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
    sqlite3_prepare_v3(db_, "SELECT type, value FROM entries WHERE key = ?1", -1,
                       SQLITE_PREPARE_PERSISTENT, &find_, nullptr);
    sqlite3_prepare_v3(db_, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                       &remove_, nullptr);
    sqlite3_prepare_v3(db_, "SELECT key, type, value FROM entries ORDER BY key", -1,
                       SQLITE_PREPARE_PERSISTENT, &list_, nullptr);
}

void SqliteKeyValueFile::StartCheckpointer() {
    try {
        checkpointer_ = std::make_unique<WalCheckpointer>(path_);
        sqlite3_wal_hook(db_, &SqliteKeyValueFile::OnWalCommit, this);
    } catch (const std::exception& failure) {
        // Saves stay durable; the log just grows until the file is closed.
        Log::Warning(Log::Cat("no background checkpoints for ", path_.string(), ": ", failure.what()));
    }
}

int SqliteKeyValueFile::OnWalCommit(void* self, sqlite3*, const char*, int walPages) {
    static_cast<SqliteKeyValueFile*>(self)->checkpointer_->NoteCommit(walPages);
    return SQLITE_OK;
}

void SqliteKeyValueFile::Put(const std::string& key, std::string_view type, const std::string& value) {
    if (!groups_.empty()) {
        groups_.back()[key] = StoredEntry{key, std::string(type), value};
        return;
    }
    WriteRow(key, type, value);
}

bool SqliteKeyValueFile::WriteRow(const std::string& key, std::string_view type, const std::string& value) {
    if (checkpointer_ && checkpointer_->TakeCatchUp()) {
        // Only the frames written since the background checkpoint are left.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    BindText(put_, 1, key);
    BindText(put_, 2, type);
    BindText(put_, 3, value);
    bool done = sqlite3_step(put_) == SQLITE_DONE;
    if (!done) ReportFailure("save", key);
    sqlite3_reset(put_);
    if (checkpointer_) {
        if (std::optional<std::string> error = checkpointer_->TakeError()) {
            Log::Warning(Log::Cat("checkpoint of ", path_.string(), " failed: ", *error));
        }
    }
    return done;
}

std::optional<StoredEntry> SqliteKeyValueFile::Find(const std::string& key) const {
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        auto held = group->find(key);
        if (held != group->end()) return held->second;
    }
    return FindRow(key);
}

std::optional<StoredEntry> SqliteKeyValueFile::FindRow(const std::string& key) const {
    BindText(find_, 1, key);
    std::optional<StoredEntry> entry;
    int rc = sqlite3_step(find_);
    if (rc == SQLITE_ROW) {
        entry = StoredEntry{key, Text(find_, 0), Text(find_, 1)};
    } else if (rc != SQLITE_DONE) {
        ReportFailure("read", key);
    }
    sqlite3_reset(find_);
    return entry;
}

bool SqliteKeyValueFile::Remove(const std::string& key) {
    if (!groups_.empty()) {
        bool existed = Find(key).has_value();
        groups_.back()[key] = std::nullopt;
        return existed;
    }
    return DeleteRow(key);
}

bool SqliteKeyValueFile::DeleteRow(const std::string& key) {
    BindText(remove_, 1, key);
    bool done = sqlite3_step(remove_) == SQLITE_DONE;
    if (!done) ReportFailure("delete", key);
    sqlite3_reset(remove_);
    return done && sqlite3_changes(db_) > 0;
}

std::vector<StoredEntry> SqliteKeyValueFile::Entries() const {
    GroupWrites merged;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        std::string key = Text(list_, 0);
        merged[key] = StoredEntry{key, Text(list_, 1), Text(list_, 2)};
    }
    if (rc != SQLITE_DONE) ReportFailure("list", "");
    sqlite3_reset(list_);
    for (const GroupWrites& group : groups_) {
        for (const auto& [key, entry] : group) merged[key] = entry;
    }
    std::vector<StoredEntry> entries;
    for (auto& [key, entry] : merged) {
        if (entry) entries.push_back(std::move(*entry));
    }
    return entries;
}

void SqliteKeyValueFile::BeginGroup() { groups_.emplace_back(); }

void SqliteKeyValueFile::EndGroup(bool commit) {
    GroupWrites writes = std::move(groups_.back());
    groups_.pop_back();
    if (!commit) return;
    if (!groups_.empty()) {
        for (auto& [key, entry] : writes) groups_.back()[key] = std::move(entry);
        return;
    }
    WriteGroup(writes);
}

void SqliteKeyValueFile::WriteGroup(const GroupWrites& writes) {
    std::string reason;
    if (!Exec("BEGIN IMMEDIATE", reason)) {
        Log::Error(Log::Cat("cannot save a group of ", writes.size(), " keys in ", path_.string(), ": ", reason));
        return;
    }
    bool done = true;
    for (const auto& [key, entry] : writes) {
        done = entry ? WriteRow(key, entry->type, entry->value) : DeleteRow(key);
        if (!done) break;
    }
    if (done && Exec("COMMIT", reason)) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error(Log::Cat("a group of ", writes.size(), " keys was not saved in ", path_.string(),
                        reason.empty() ? "" : ": ", reason));
}

fs::path SqliteKeyValueFile::Reset() {
    fs::path copy;
    if (persistent_) {
        copy = FreeDatedName(path_, "reset");
        sqlite3_stmt* vacuum = nullptr;
        sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
        std::string copyName = copy.string();
        BindText(vacuum, 1, copyName);
        int rc = sqlite3_step(vacuum);
        sqlite3_finalize(vacuum);
        if (rc != SQLITE_DONE || !SyncToDisk(copy)) {
            std::string why = rc != SQLITE_DONE ? sqlite3_errmsg(db_) : "the copy could not be synced";
            Log::Error(Log::Cat("cannot copy ", path_.string(), " to ", copyName, ": ", why,
                                "; nothing was reset"));
            return {};
        }
    }
    std::string reason;
    if (!Exec("DELETE FROM entries", reason)) {
        Log::Error(Log::Cat("cannot empty ", path_.string(), ": ", reason));
        return {};
    }
    return copy;
}

void SqliteKeyValueFile::ReportFailure(const std::string& action, const std::string& key) const {
    Log::Error(Log::Cat("cannot ", action, key.empty() ? "" : " key \"", key, key.empty() ? "" : "\"",
                        " in ", path_.string(), ": ", sqlite3_errmsg(db_)));
}

void SqliteKeyValueFile::WarnTypeMismatch(const StoredEntry& entry, std::string_view wanted) const {
    Log::Warning(Log::Cat(path_.string(), ": key \"", entry.key, "\" is stored as ", entry.type,
                          ", read as ", wanted, "; using the default"));
}

void SqliteKeyValueFile::WarnUnreadable(const StoredEntry& entry) const {
    Log::Warning(Log::Cat(path_.string(), ": key \"", entry.key, "\" holds \"", entry.value,
                          "\", which is not a valid ", entry.type, "; using the default"));
}

}  // namespace mw
