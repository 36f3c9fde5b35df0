/*
 * Checks how SaveStore behaves when its file, its folder or the disk refuses writes: it still
 * opens, names the cause, keeps refused saves in memory and writes them once it can. The bodies
 * run in a child process through AsAnOrdinaryUser, so that permission bits count even when the
 * tests run as root. A second store on the same folder shows what the file really holds.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/save_group.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/entry_lines.h"
#include "tests/platform/store/ordinary_user.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

TEST(UnwritableStore, AReadOnlyFileIsNamedSavesWaitInMemoryAndReachItOnceWritable) {
    TempFolder folder;
    fs::path file = folder.path() / SaveStore::kFileName;
    AsAnOrdinaryUser(folder, [&] {
        // The temporary store creates the file and is gone at the end of the statement, before the
        // mode changes.
        SaveStore(folder.path()).Save("lvlNumber", 4);
        chmod(file.c_str(), 0444);
        LogCapture log;
        {
            SaveStore store(folder.path());
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_NE(log.entries()[0].message.find(file.string() +
                                                    " is read-only: the file does not allow writing (mode 0444)"),
                      std::string::npos)
                << log.entries()[0].message;
            EXPECT_TRUE(store.opened());
            EXPECT_FALSE(store.writable());
            EXPECT_EQ(store.Load("lvlNumber", 0), 4);
            // False means the value is not in the file; the store still keeps it, and the load of
            // 50 further down proves it.
            EXPECT_FALSE(store.Save("ammountMoney", 50));
            {
                SaveGroup group(store);
                store.Save("lvlNumber", 5);
                store.Save("indexLvl", 4);
                // A refused commit differs from an abandoned group: the changes stay visible in
                // the store and wait with the others.
                EXPECT_FALSE(group.Commit());
            }
            EXPECT_EQ(store.Load("ammountMoney", 0), 50);
            EXPECT_EQ(EntryLines(store), (std::vector<std::string>{"ammountMoney 50", "indexLvl 4", "lvlNumber 5"}));
            // This opens another store on the read-only file, which logs an error of its own and
            // makes the total 2.
            EXPECT_EQ(EntryLines(SaveStore(folder.path())), std::vector<std::string>{"lvlNumber 4"});
            EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one error per store opened, none per save";

            chmod(file.c_str(), 0644);
            // One successful save takes the waiting ones along, so the file ends up with all four
            // entries.
            EXPECT_TRUE(store.Save("isFirstLoad", true));
            EXPECT_TRUE(store.writable());
            EXPECT_EQ(log.Count(LogLevel::Info, "takes saves again"), 1);
        }
        EXPECT_EQ(EntryLines(SaveStore(folder.path())),
                  (std::vector<std::string>{"ammountMoney 50", "indexLvl 4", "isFirstLoad true", "lvlNumber 5"}));
    });
}

TEST(UnwritableStore, AFileThatWasReadOnlyIsWritableOnTheNextRun) {
    TempFolder folder;
    fs::path file = folder.path() / SaveStore::kFileName;
    AsAnOrdinaryUser(folder, [&] {
        SaveStore(folder.path()).Save("lvlNumber", 4);
        chmod(file.c_str(), 0444);
        // Opens and closes a store while the file is read-only, to see whether that leaves
        // something behind that spoils the next run.
        SaveStore(folder.path()).Load("lvlNumber", 0);
        chmod(file.c_str(), 0644);
        LogCapture log;
        SaveStore store(folder.path());
        EXPECT_TRUE(store.writable()) << store.problem();
        EXPECT_TRUE(store.Save("lvlNumber", 5));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // SQLite gives its companion files the main file's mode, so ones made during the read-only
        // run could have stayed at 0444. They may also be absent, hence the check that they exist.
        for (const char* companion : {"save.db-wal", "save.db-shm"}) {
            if (fs::exists(folder.path() / companion)) {
                EXPECT_EQ(FileMode(folder.path() / companion), 0644u) << companion;
            }
        }
    });
}

TEST(UnwritableStore, AFolderThatRefusesWritingIsNamed) {
    TempFolder folder;
    AsAnOrdinaryUser(folder, [&] {
        SaveStore(folder.path()).Save("lvlNumber", 4);
        // The file itself stays writable, but SQLite needs to create its log beside it, and the
        // folder now forbids that.
        chmod(folder.path().c_str(), 0555);
        LogCapture log;
        {
            SaveStore store(folder.path());
            EXPECT_TRUE(store.opened());
            EXPECT_EQ(store.Load("lvlNumber", 0), 4);
            EXPECT_FALSE(store.Save("lvlNumber", 5));
            EXPECT_NE(store.problem().find("is read-only: its folder " + folder.path().string() +
                                           " does not allow writing"),
                      std::string::npos)
                << store.problem();
            EXPECT_EQ(store.Load("lvlNumber", 0), 5);
        }
        // Writing is allowed again so that the parent can remove the folder when it is not root.
        chmod(folder.path().c_str(), 0755);
        // The 5 lived only in the memory of the closed store, so the file still says 4.
        EXPECT_EQ(SaveStore(folder.path()).Load("lvlNumber", 0), 4);
    });
}

TEST(UnwritableStore, AFullDiskKeepsSavesInMemoryUntilThereIsRoomAgain) {
    TempFolder folder;
    AsAnOrdinaryUser(folder, [&] {
        SaveStore store(folder.path());
        store.Save("lvlNumber", 1);
        // A file-size limit stands in for a full disk: writes past it fail.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        // Only the soft limit drops, to 65536 bytes for any one file. The hard limit stays, so an
        // ordinary user may raise it again below.
        full.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        LogCapture log;
        // Counts the saves that succeeded, so it ends as the number of the first refused key.
        int saved = 0;
        while (saved < 1000 && store.Save("key" + std::to_string(saved), std::vector<int>(200, saved))) ++saved;
        ASSERT_LT(saved, 1000) << "the limit never refused a write";
        // Starts with the refused key itself. All five values wait in memory, and the last of them
        // is checked here and again after reopening.
        for (int i = saved; i < saved + 5; ++i) EXPECT_FALSE(store.Save("key" + std::to_string(i), std::vector<int>(200, i)));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error, not one per save";
        EXPECT_NE(store.problem().find("cannot save in"), std::string::npos) << store.problem();
        EXPECT_EQ(store.Load("key" + std::to_string(saved + 4), std::vector<int>{}), std::vector<int>(200, saved + 4));

        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        // With the limit lifted, this save must bring the waiting keys into the file along with
        // its own value.
        EXPECT_TRUE(store.Save("lvlNumber", 2));
        SaveStore reopened(folder.path());
        EXPECT_EQ(reopened.Load("key" + std::to_string(saved + 4), std::vector<int>{}), std::vector<int>(200, saved + 4));
        EXPECT_EQ(reopened.Load("lvlNumber", 0), 2);
    });
}

}  // namespace
}  // namespace mw
