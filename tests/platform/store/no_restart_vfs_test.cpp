/*
 * Checks that a connection opened through NoRestartVfs keeps appending to the write-ahead log
 * after a checkpoint has copied all of it, where SQLite would normally begin the log again from
 * its start. Two connections share one database file, and the frame counts reported by the
 * checkpointer are the evidence.
 */
#include "platform/store/no_restart_vfs.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

// A writer through the VFS and a checkpointer on the default one, as the store has them.
class NoRestartVfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string file = (folder.path() / "log.db").string();
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  NoRestartVfs::Name()),
                  SQLITE_OK);
        // With automatic checkpoints off, the log is copied only when a test asks for it.
        Exec(writer, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t(k PRIMARY KEY, v)");
        ASSERT_EQ(sqlite3_open(file.c_str(), &checkpointer), SQLITE_OK);
        // sqlite3_open puts off reading the file, so this query makes the connection find out that
        // the database is in WAL mode before it is asked for a checkpoint.
        Exec(checkpointer, "SELECT count(*) FROM sqlite_schema");
    }
    void TearDown() override {
        sqlite3_close(writer);
        sqlite3_close(checkpointer);
    }

    static void Exec(sqlite3* db, const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    // Frames in the log after a passive checkpoint that copies them all.
    int CheckpointAll() {
        int log = -1, copied = -1;
        EXPECT_EQ(sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied),
                  SQLITE_OK);
        // Equal counts mean nothing held the checkpoint back, which is the state in which a writer
        // may restart the log.
        EXPECT_EQ(log, copied);
        return log;
    }

    TempFolder folder;
    sqlite3* writer = nullptr;
    sqlite3* checkpointer = nullptr;
};

TEST_F(NoRestartVfsTest, TheWriterAppendsAfterAFullCheckpointInsteadOfStartingTheLogOver) {
    Exec(writer, "INSERT INTO t VALUES(1, 'a')");
    int before = CheckpointAll();
    ASSERT_GT(before, 0);
    Exec(writer, "INSERT OR REPLACE INTO t VALUES(1, 'b')");
    // A restarted log would hold the second insert's frames alone, so a larger count shows they
    // went behind the old ones.
    EXPECT_GT(CheckpointAll(), before);
}

TEST_F(NoRestartVfsTest, ATruncatingCheckpointStillEmptiesTheLogAndTheWriterGoesOn) {
    Exec(writer, "INSERT INTO t VALUES(1, 'a')");
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(checkpointer, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "log.db-wal"), 0u);
    Exec(writer, "INSERT OR REPLACE INTO t VALUES(1, 'b')");
    sqlite3_stmt* read = nullptr;
    // The read goes through the other connection, so the new value has to arrive by way of the
    // emptied and reused log.
    sqlite3_prepare_v2(checkpointer, "SELECT v FROM t WHERE k = 1", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "b");
    sqlite3_finalize(read);
}

}  // namespace
}  // namespace mw
