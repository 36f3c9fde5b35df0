/*
 * Checks what SaveStore and StoredSettings do when the file they open is unusable. The tests plant
 * a damaged or foreign file in a temporary folder, open a store on it, then inspect the folder,
 * the log and the values read back. A broken database must be moved aside under a dated name with
 * its bytes intact and one warning, while a fresh one takes its place. LogCapture has to exist
 * before the store, because the file is examined during construction. Empty files, unparsable
 * values and a folder in the file's place each have their own expected outcome.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/store/stored_settings.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite creates the file if it is absent, which the foreign database cases rely on. A failed
// ASSERT leaves only this helper, not the test that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A closed store with enough entries to span many pages.
std::string WriteFullStore(const TempFolder& folder) {
    {
        // The scope closes the store before the file is read. Entries could otherwise still be in
        // the write-ahead log and missing from the main file.
        SaveStore store(folder.path());
        for (int i = 0; i < 400; ++i) store.Save("key" + std::to_string(i), std::vector<int>(20, i));
    }
    return ReadAll(folder.path() / SaveStore::kFileName);
}

struct BrokenCase {
    const char* name;
    std::function<void(const TempFolder&)> breakFile;
};

class BrokenSaveFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSaveFile, IsMovedAsideWithOneWarningAndTheStoreWorks) {
    TempFolder folder;
    GetParam().breakFile(folder);
    fs::path file = folder.path() / SaveStore::kFileName;
    // Taken before the store opens, to compare with the moved file afterwards.
    std::string brokenBytes = ReadAll(file);

    LogCapture log;
    {
        // Closing this store before the reopening below means the value 3 has to come from disk.
        SaveStore store(folder.path());
        EXPECT_TRUE(store.Entries().empty());
        store.Save("lvlNumber", 3);
    }
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    std::vector<std::string> aside = folder.FilesStartingWith("save.db.broken-");
    // The prefix would match a moved log as well, so a count of one also shows that none was left
    // beside the broken file.
    ASSERT_EQ(aside.size(), 1u);
    // "save.db.broken-YYYYMMDD-HHMMSS"
    EXPECT_EQ(aside[0].size(), std::string("save.db.broken-20260101-000000").size()) << aside[0];
    const std::string& message = log.entries()[0].message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find((folder.path() / aside[0]).string()), std::string::npos) << message;
    EXPECT_EQ(ReadAll(folder.path() / aside[0]), brokenBytes);

    // The replacement must open silently, so the first opening's warning is dropped before
    // counting again.
    log.Clear();
    EXPECT_EQ(SaveStore(folder.path()).Load("lvlNumber", 0), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The cases go from bytes that are no database at all to valid databases with the wrong contents.
// Cutting at 60 bytes leaves less than SQLite's 100-byte header.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSaveFile,
    ::testing::Values(
        BrokenCase{"Garbage",
                   [](const TempFolder& f) { f.Write("save.db", std::string(5000, 'x') + "garbage"); }},
        BrokenCase{"TruncatedHeader",
                   [](const TempFolder& f) { f.Write("save.db", WriteFullStore(f).substr(0, 60)); }},
        BrokenCase{"TruncatedHalf",
                   [](const TempFolder& f) {
                       std::string bytes = WriteFullStore(f);
                       // The header survives here, but it describes more pages than the file still
                       // has.
                       f.Write("save.db", bytes.substr(0, bytes.size() / 2));
                   }},
        BrokenCase{"ForeignDatabase",
                   [](const TempFolder& f) {
                       RunSql(f.path() / "save.db",
                              "CREATE TABLE scores(name TEXT, points INT);"
                              "INSERT INTO scores VALUES('ann', 3);");
                   }},
        BrokenCase{"OurIdWithoutOurTable",
                   [](const TempFolder& f) {
                       // The file has an application id and a version but no entries table, so
                       // those two marks alone must not get it accepted.
                       RunSql(f.path() / "save.db",
                              "PRAGMA application_id = 1297568587; PRAGMA user_version = 1;"
                              "CREATE TABLE other(x);");
                   }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(BrokenFile, ASecondBrokenFileInTheSameSecondGetsACounter) {
    TempFolder folder;
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Overwrites the fresh database left by the previous round, whose store closed at the end
        // of the loop body.
        folder.Write("save.db", "not a database, attempt " + std::to_string(i) + std::string(600, '.'));
        SaveStore store(folder.path());
    }
    std::vector<std::string> aside = folder.FilesStartingWith("save.db.broken-");
    ASSERT_EQ(aside.size(), 2u);
    // Unless the clock ticked over between the two, the second has "-2".
    if (aside[0].substr(0, 30) == aside[1].substr(0, 30)) {
        // The prefix takes 15 characters and the date and time another 15, so anything from
        // position 30 on is the counter. The check relies on the names being listed in sorted
        // order.
        EXPECT_EQ(aside[1].substr(30), "-2");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(BrokenFile, ItsLogIsMovedAlongAndNeverReplayedIntoTheNewStore) {
    TempFolder folder;
    folder.Write("save.db", std::string(4096, 'x'));
    // SQLite looks for a log under the database's name plus "-wal", so one left here would sit
    // beside the new save.db as if it belonged to it.
    folder.Write("save.db-wal", "log of the broken file");
    LogCapture log;
    SaveStore store(folder.path());
    store.Save("lvlNumber", 1);
    std::vector<std::string> aside = folder.FilesStartingWith("save.db.broken-");
    ASSERT_EQ(aside.size(), 2u);
    // Both files get the same new base name, so the pair still matches after the move.
    EXPECT_EQ(aside[1], aside[0] + "-wal");
    EXPECT_EQ(ReadAll(folder.path() / aside[1]), "log of the broken file");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(BrokenFile, StoredSettingsRecoverTheSameWay) {
    TempFolder folder;
    folder.Write("settings.db", std::string(3000, '\x7f'));
    LogCapture log;
    StoredSettings settings(folder.path());
    settings.SetInt("Quality", 2);
    EXPECT_EQ(settings.GetInt("Quality", 0), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "settings.db.broken-"), 1);
    EXPECT_EQ(folder.FilesStartingWith("settings.db.broken-").size(), 1u);
}

TEST(BrokenFile, EmptyFileIsAFreshStore) {
    TempFolder folder;
    // SQLite treats a zero-length file as an empty database, so there is nothing to move aside or
    // warn about.
    folder.Write("save.db", "");
    LogCapture log;
    SaveStore store(folder.path());
    store.Save("isFirstLoad", true);
    EXPECT_TRUE(store.Load("isFirstLoad", false));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(folder.FilesStartingWith("save.db.broken").empty());
}

TEST(BrokenFile, HandEditedValueThatDoesNotParseWarnsAndReturnsTheDefault) {
    TempFolder folder;
    {
        // Closed before the edit, so RunSql changes the file while no store has it open.
        SaveStore store(folder.path());
        store.Save("ammountMoney", 10);
        store.Save("lvlsNumbers", std::vector<int>{1, 2});
    }
    // The list has an empty element between its commas, and the whole list must be refused rather
    // than read as 1 and 2. The defaults asked for below, 4 and 7, differ from the values first
    // saved, so they can only come from the fallback.
    RunSql(folder.path() / "save.db",
           "UPDATE entries SET value = 'lots' WHERE key = 'ammountMoney';"
           "UPDATE entries SET value = '1,,2' WHERE key = 'lvlsNumbers';");
    LogCapture log;
    SaveStore store(folder.path());
    EXPECT_EQ(store.Load("ammountMoney", 4), 4);
    EXPECT_EQ(store.Load("lvlsNumbers", std::vector<int>{7}), std::vector<int>{7});
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"ammountMoney\" holds \"lots\", which is not a valid int"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"lvlsNumbers\""), 1);
}

TEST(BrokenFile, UnopenablePathIsLeftAloneAndTheStoreRunsInMemory) {
    TempFolder folder;
    fs::path file = folder.path() / "save.db";
    // A folder under the file's name makes opening fail without there being a broken database to
    // move.
    fs::create_directory(file);
    folder.Write("save.db/keep", "kept");
    LogCapture log;
    {
        SaveStore store(folder.path());
        store.Save("ammountMoney", 20);
        // The value comes back although nothing can be written to disk.
        EXPECT_EQ(store.Load("ammountMoney", 0), 20);
        EXPECT_TRUE(store.Reset().empty());
    }
    // One error at the opening, one for the refused reset; the saves add none.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_NE(log.entries()[0].message.find("cannot open " + file.string() + ": a folder is in its place"),
              std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error, "nothing was reset"), 1);
    // The trailing dot leaves out save.db itself, so this matches only names made by moving
    // something aside.
    EXPECT_TRUE(folder.FilesStartingWith("save.db.").empty());
    EXPECT_EQ(ReadAll(file / "keep"), "kept");
}

}  // namespace
}  // namespace mw
