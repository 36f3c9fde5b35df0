/*
 * Keeps typed text entries in one SQLite table and refuses a file it cannot recognise as such a
 * store. Opening goes in stages: a look at the raw header, the SQLite open, an integrity check, a
 * check of id, version and columns, then the switch to write-ahead logging and the preparation of
 * the statements. When writing is refused, the open is tried again with weaker demands, so that
 * the contents can at least be read. Later reads and writes step the prepared statements, and a
 * failing step leaves SQLite's message in failure_ for error() to return.
 */
#include "platform/store/key_value_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>


namespace mw {

namespace fs = std::filesystem;

namespace {
// Marks our files in the SQLite header, so another program's database is told apart.
constexpr int kApplicationId = 0x4D57534B;
// CheckSchema turns away any other version, so raising this number makes existing stores open as
// NotAStore unless a conversion comes with it.
constexpr int kSchemaVersion = 1;
// Shared by the file, temporary and in-memory tables. Names and order must match the list that
// CheckSchema compares with.
constexpr const char* kTableColumns =
    "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
// How long a write waits for the checkpoint thread to let go of the log.
constexpr auto kLongestLockWait = std::chrono::seconds(5);

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement and returns the first column of every row.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // A row sets rc back to SQLITE_OK to keep the loop going, so the loop ends on SQLITE_DONE or
    // an error. A failed prepare skips it, and finalizing a null statement does nothing.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True for a missing or empty file too: both become a new store.
bool HasSqliteHeader(const fs::path& file) {
    static const char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    std::ifstream in(file, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    // A file of 1 to 15 bytes fails the size test and counts as foreign.
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

// Permission bits as four octal digits: a regular file's st_mode of 0100444 masked with 07777
// gives "0444". Empty when the file cannot be examined.
std::string ModeText(const fs::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return text;
}

std::vector<fs::path> Companions(const fs::path& file) {
    return {file.string() + "-wal", file.string() + "-shm"};
}

// SQLite makes the log and its index with the file's own mode, so a file that
// was read-only leaves them read-only, and they would keep the store
// read-only after the file is writable again. They are ours: give them the
// file's mode back.
void MatchCompanionModes(const fs::path& file) {
    struct stat info {};
    // While the store itself is missing or unwritable there is no writable mode to pass on, so the
    // companions stay as they are.
    if (stat(file.c_str(), &info) != 0 || access(file.c_str(), W_OK) != 0) return;
    for (const fs::path& companion : Companions(file)) {
        if (access(companion.c_str(), F_OK) == 0 && access(companion.c_str(), W_OK) != 0) {
            chmod(companion.c_str(), info.st_mode & 0777);
        }
    }
}

// Doubles as a marker: Open compares against this text to learn that no obstacle to writing was
// found, and then does not retry for reading.
constexpr const char* kNoReason = "SQLite opened it for reading only";

// Why SQLite could open the file only for reading, in a player's words.
std::string ReadOnlyReason(const fs::path& file) {
    // The checks go from the widest cause to the narrowest, because a read-only file system would
    // make the later access checks fail as well and hide the real reason. A bare file name has no
    // parent path, so the current folder stands in.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY)) return "it is on a read-only file system";
    if (access(file.c_str(), W_OK) != 0) return "the file does not allow writing (mode " + ModeText(file) + ")";
    if (access(folder.c_str(), W_OK) != 0) return "its folder " + folder.string() + " does not allow writing";
    for (const fs::path& companion : Companions(file)) {
        if (access(companion.c_str(), F_OK) == 0 && access(companion.c_str(), W_OK) != 0) {
            return companion.filename().string() + " beside it does not allow writing (mode " + ModeText(companion) +
                   ")";
        }
    }
    return kNoReason;
}

// "file:PATH?immutable=1": the file is read as it is, without locks or log.
std::string ImmutableUri(const fs::path& file) {
    // Characters with a meaning in a URI must be escaped, or a "?" in a folder name would start
    // the parameters early. For example, "/my saves/a?b" becomes
    // "file:/my%20saves/a%3Fb?immutable=1". The bytes are taken as unsigned because isalnum is
    // undefined for negative values.
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// VACUUM INTO leaves its output unsynced; a copy must be on disk before the
// original is emptied.
bool SyncToDisk(const fs::path& file) {
    // The folder is synced too, since a new file's name is recorded there and could be lost in a
    // power cut even when its contents are on disk.
    for (const fs::path& target : {file, file.parent_path()}) {
        int fd = open(target.c_str(), O_RDONLY);
        if (fd < 0) return false;
        bool synced = fsync(fd) == 0;
        close(fd);
        if (!synced) return false;
    }
    return true;
}

// SQLite's own busy handler sleeps a millisecond or more; the other side holds
// the lock for microseconds, so this one looks again much sooner.
int WaitForLock(void*, int attempt) {
    constexpr auto kPause = std::chrono::microseconds(20);
    // Only the nominal pauses are counted: 5 s / 20 µs gives up at attempt 250,000. Real sleeps
    // can run longer, so the wait may exceed five seconds. Returning 0 makes SQLite report
    // SQLITE_BUSY to the caller.
    if (attempt * kPause >= kLongestLockWait) return 0;
    std::this_thread::sleep_for(kPause);
    return 1;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// SQLITE_STATIC means SQLite does not copy the text, so the caller must keep it alive and
// unchanged until the statement has been stepped.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<KeyValueDatabase> KeyValueDatabase::Open(const fs::path& path, const char* vfs, Opened& result,
                                                         std::string& reason) {
    // SQLite itself would fold or delete a log beside a file it cannot read;
    // a file that is plainly not SQLite is set aside before SQLite sees it.
    if (!HasSqliteHeader(path)) {
        reason = "not an SQLite file";
        result = Opened::NotAStore;
        return nullptr;
    }
    // Reading a folder as a file yields no bytes, which the header check lets through as an empty
    // file, so folders are caught here.
    if (fs::is_directory(path)) {
        reason = "a folder is in its place";
        result = Opened::Failed;
        return nullptr;
    }
    MatchCompanionModes(path);
    // This attempt can already end as ReadOnly: for a write-protected file SQLite falls back to a
    // read-only connection by itself.
    std::unique_ptr<KeyValueDatabase> database =
        OpenWith(path, path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, result, reason);
    if (result == Opened::Failed && ReadOnlyReason(path) != kNoReason) {
        // Writing is refused (its folder, say); what it holds can still be
        // read. SQLite reads a log only with an index beside it that it can
        // write; without a log the file alone is the whole store.
        std::string failure = reason;
        database = OpenWith(path, path.string(), SQLITE_OPEN_READONLY, vfs, result, reason);
        std::error_code error;
        std::uintmax_t logSize = fs::file_size(path.string() + "-wal", error);
        // An error here normally means there is no log file. A log with content rules the
        // immutable open out, because that mode ignores the log and would silently show the store
        // without its latest commits.
        if (result == Opened::Failed && (error || logSize == 0)) {
            database = OpenWith(path, ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs, result,
                                reason);
        }
        reason = result == Opened::Failed ? failure + " (" + ReadOnlyReason(path) + ")" : ReadOnlyReason(path);
    }
    // Returning null also destroys the connection held in database, which closes the file.
    if (result == Opened::NotAStore || result == Opened::Failed) return nullptr;
    return database;
}

std::unique_ptr<KeyValueDatabase> KeyValueDatabase::OpenWith(const fs::path& path, const std::string& name, int flags,
                                                             const char* vfs, Opened& result, std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, vfs);
    // SQLite usually hands back a handle even when opening fails, and it must be closed all the
    // same, so it gets its owner before rc is looked at.
    std::unique_ptr<KeyValueDatabase> database(new KeyValueDatabase(db));
    result = rc == SQLITE_OK ? database->Prepare(path, reason) : Opened::Failed;
    if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return database;
}

std::unique_ptr<KeyValueDatabase> KeyValueDatabase::InMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::unique_ptr<KeyValueDatabase> database(new KeyValueDatabase(db));
    database->Exec((std::string("CREATE TABLE entries") + kTableColumns).c_str());
    database->PrepareStatements();
    return database;
}

KeyValueDatabase::~KeyValueDatabase() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones. Those never prepared are null, which finalize accepts.
    for (sqlite3_stmt* statement : {put_, find_, delete_, list_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

KeyValueDatabase::Opened KeyValueDatabase::Prepare(const fs::path& path, std::string& reason) {
    // Installed before the first query, since even the checks below can meet a lock held by
    // another connection.
    sqlite3_busy_handler(db_, WaitForLock, nullptr);
    bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    // From the two checks, Writable only means that nothing speaks against the file. Whether it
    // can be written is settled afterwards by readOnly.
    Opened result = CheckReadable(reason);
    if (result == Opened::Writable) result = CheckSchema(readOnly, reason);
    if (result != Opened::Writable) return result;
    // A read-only connection cannot change the journal mode, so it leaves here with its statements
    // ready.
    if (readOnly) {
        reason = PrepareStatements() ? ReadOnlyReason(path) : error();
        return failure_.empty() ? Opened::ReadOnly : Opened::Failed;
    }
    std::vector<std::string> mode;
    int rc = QueryColumn(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK || mode.empty() || mode[0] != "wal") {
        reason = rc != SQLITE_OK ? sqlite3_errmsg(db_) : "write-ahead log not available";
        return Opened::Failed;
    }
    if (!Exec("PRAGMA wal_autocheckpoint = 0") || !PrepareStatements()) {
        reason = error();
        return Opened::Failed;
    }
    return Opened::Writable;
}

KeyValueDatabase::Opened KeyValueDatabase::CheckReadable(std::string& reason) {
    std::vector<std::string> problems;
    int rc = QueryColumn(db_, "PRAGMA quick_check", problems);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? Opened::NotAStore : Opened::Failed;
    }
    // A healthy database gives the single row "ok"; otherwise the rows describe problems, and the
    // first is enough for the reason.
    if (problems.empty() || problems[0] != "ok") {
        reason = "damaged: " + (problems.empty() ? std::string("no check result") : problems[0]);
        return Opened::NotAStore;
    }
    return Opened::Writable;
}

KeyValueDatabase::Opened KeyValueDatabase::CheckSchema(bool readOnly, std::string& reason) {
    std::vector<std::string> tables, applicationId, userVersion, columns;
    int rc = QueryColumn(db_, "SELECT name FROM sqlite_schema", tables);
    if (rc == SQLITE_OK) rc = QueryColumn(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryColumn(db_, "PRAGMA user_version", userVersion);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return IsCorruption(rc) ? Opened::NotAStore : Opened::Failed;
    }
    // Both conditions count: an empty database that carries some other id is not taken over but
    // fails the id check below.
    if (tables.empty() && applicationId.at(0) == "0") {
        // A new store; one that cannot be written reads as empty.
        std::string create = std::string(readOnly ? "CREATE TEMP TABLE entries" : "CREATE TABLE entries") +
                             kTableColumns + ";";
        // Table, id and version are committed together. A crash between separate commits could
        // leave a table without our id, which the next open would reject as another program's.
        if (!readOnly) create = "BEGIN;" + create + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (Exec(create.c_str())) return Opened::Writable;
        reason = error();
        // The reason is saved first, because a failing ROLLBACK would overwrite failure_, as it
        // does when BEGIN itself never succeeded.
        Exec("ROLLBACK");
        return Opened::Failed;
    }
    if (applicationId.at(0) != std::to_string(kApplicationId)) {
        reason = "not a store of this game (another program's database?)";
        return Opened::NotAStore;
    }
    if (userVersion.at(0) != std::to_string(kSchemaVersion)) {
        reason = "unknown store version " + userVersion.at(0);
        return Opened::NotAStore;
    }
    QueryColumn(db_, "SELECT name FROM pragma_table_info('entries') ORDER BY cid", columns);
    // A missing table yields no rows and so differs from the expected list too. Column types are
    // not compared.
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        reason = "its entries table is missing or has other columns";
        return Opened::NotAStore;
    }
    return Opened::Writable;
}

// Failed() returns false, so "success || Failed()" records the message and gives the result in one
// expression.
bool KeyValueDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Failed();
}

bool KeyValueDatabase::Run(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE || Failed();
    // Reset comes after Failed() has read the message, and it also ends the statement's hold on
    // the database, even after an error.
    sqlite3_reset(statement);
    return done;
}

bool KeyValueDatabase::Failed() {
    failure_ = sqlite3_errmsg(db_);
    return false;
}

bool KeyValueDatabase::PrepareStatements() {
    const char* sql[] = {
        "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "SELECT type, value FROM entries WHERE key = ?1",
        "DELETE FROM entries WHERE key = ?1",
        "SELECT key, type, value FROM entries ORDER BY key",
    };
    // Same order as the texts above: the index pairs each statement with its SQL.
    sqlite3_stmt** statements[] = {&put_, &find_, &delete_, &list_};
    for (size_t i = 0; i < std::size(sql); ++i) {
        if (sqlite3_prepare_v3(db_, sql[i], -1, SQLITE_PREPARE_PERSISTENT, statements[i], nullptr) != SQLITE_OK) {
            return Failed();
        }
    }
    return true;
}

bool KeyValueDatabase::Put(const std::string& key, std::string_view type, const std::string& value) {
    BindText(put_, 1, key);
    BindText(put_, 2, type);
    BindText(put_, 3, value);
    return Run(put_);
}

bool KeyValueDatabase::Delete(const std::string& key) {
    BindText(delete_, 1, key);
    return Run(delete_);
}

bool KeyValueDatabase::WriteAll(const KeyWrites& writes) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the entries.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [key, entry] : writes) {
        // The row is stored under the map's key; the key inside the entry is not used.
        if (!(entry ? Put(key, entry->type, entry->value) : Delete(key))) return RollBack();
    }
    // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
    // refused.
    return Exec("COMMIT") || RollBack();
}

std::optional<StoredEntry> KeyValueDatabase::Find(const std::string& key, bool& ok) {
    BindText(find_, 1, key);
    std::optional<StoredEntry> entry;
    int rc = sqlite3_step(find_);
    // The texts are copied before the reset below, which invalidates SQLite's column pointers.
    if (rc == SQLITE_ROW) entry = StoredEntry{key, Text(find_, 0), Text(find_, 1)};
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE || Failed();
    sqlite3_reset(find_);
    return entry;
}

// Appends to entries without clearing it. After a failure the rows read so far remain there, so
// the result must be checked before they are used.
bool KeyValueDatabase::List(std::vector<StoredEntry>& entries) {
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) entries.push_back({Text(list_, 0), Text(list_, 1), Text(list_, 2)});
    bool done = rc == SQLITE_DONE || Failed();
    sqlite3_reset(list_);
    return done;
}

// Returns false so that WriteAll can return it directly. The outcome of ROLLBACK is ignored, as
// SQLite may already have rolled back by itself, for instance on a full disk.
bool KeyValueDatabase::RollBack() {
    std::string failure = failure_;  // the reason, not the rollback's outcome
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    failure_ = failure;
    return false;
}

// The table, id and version stay, so the emptied file still passes CheckSchema.
bool KeyValueDatabase::DeleteEverything() { return Exec("DELETE FROM entries"); }

bool KeyValueDatabase::CopyTo(const fs::path& copy) {
    sqlite3_stmt* vacuum = nullptr;
    sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    // A named string, because the bound text must outlive the step below.
    std::string copyName = copy.string();
    BindText(vacuum, 1, copyName);
    bool copied = sqlite3_step(vacuum) == SQLITE_DONE || Failed();
    sqlite3_finalize(vacuum);
    if (copied && !SyncToDisk(copy)) failure_ = "the copy could not be synced to disk";
    return copied && failure_.empty();
}

void KeyValueDatabase::CommitWithoutSync() { Exec("PRAGMA synchronous = OFF"); }

// The automatic checkpoint uses the connection's single log hook, the same one OnCommit sets.
// Whichever is called last replaces the other.
void KeyValueDatabase::CheckpointInCommits() { Exec("PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 1000"); }

void KeyValueDatabase::OnCommit(std::function<void(int)> listener) {
    onCommit_ = std::move(listener);
    // SQLite keeps this pointer, so the object must stay at its address while the hook is set. An
    // empty listener removes the hook.
    sqlite3_wal_hook(db_, onCommit_ ? &KeyValueDatabase::CommitHook : nullptr, this);
}

// Runs inside the call that committed. Any result but SQLITE_OK would make that call report an
// error although the commit has already happened.
int KeyValueDatabase::CommitHook(void* self, sqlite3*, const char*, int walPages) {
    static_cast<KeyValueDatabase*>(self)->onCommit_(walPages);
    return SQLITE_OK;
}

const std::string& KeyValueDatabase::error() const { return failure_; }

}  // namespace mw
