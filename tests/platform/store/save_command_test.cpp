/*
 * Runs RunSaveCommand with argument lists and checks its exit code, output and error text. The
 * commands of one test share a folder, so what one call sets the next can dump, get or delete.
 * Some tests also open a SaveStore on that folder, to show that the command and the store read
 * each other's values. The expected codes are 0 for success, 1 for a refused value or a failing
 * store, and 2 for bad usage.
 */
#include "platform/store/save_command.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/store/save_store.h"
#include "tests/platform/store/ordinary_user.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

struct CommandResult {
    int code;
    std::string out;
    std::string err;
};

class SaveCommandTest : public ::testing::Test {
protected:
    // Fresh streams for each call keep the text of earlier commands out of the result.
    CommandResult Command(std::vector<std::string> args) {
        std::ostringstream out, err;
        int code = RunSaveCommand(args, folder.path().string(), out, err);
        return {code, out.str(), err.str()};
    }

    TempFolder folder;
};

// The keys are set out of order on purpose. The expected order compares bytes: an underscore (95)
// comes before the lowercase letters (from 97), and lvlNumber before lvlsNumbers because N (78) is
// less than s (115).
TEST_F(SaveCommandTest, SetThenDumpListsEveryTypeSortedByKey) {
    ASSERT_EQ(Command({"set", "lvlNumber", "int", "7"}).code, 0);
    ASSERT_EQ(Command({"set", "lvlsNumbers", "list", "1,2,3"}).code, 0);
    ASSERT_EQ(Command({"set", "isFirstLoad", "bool", "true"}).code, 0);
    ASSERT_EQ(Command({"set", "progressValue", "float", "0.25"}).code, 0);
    ASSERT_EQ(Command({"set", "_monowheelType3", "enum", "11"}).code, 0);
    ASSERT_EQ(Command({"set", "ammountMoney", "int", "-40"}).code, 0);
    CommandResult dump = Command({"dump"});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out,
              "_monowheelType3 enum 11\n"
              "ammountMoney int -40\n"
              "isFirstLoad bool true\n"
              "lvlNumber int 7\n"
              "lvlsNumbers list 1,2,3\n"
              "progressValue float 0.25\n");
    EXPECT_EQ(dump.err, "");
}

TEST_F(SaveCommandTest, ValuesSetByTheCommandAreWhatTheGameLoads) {
    enum class GridMonowheelType { Null, Lvl1, Lvl2 };
    // A space after a comma is accepted, so this text loads as 4, 5 and 6.
    Command({"set", "lvlsNumbers", "list", "4, 5,6"});
    // An enum is given by its number: 2 comes back as Lvl2.
    Command({"set", "_monowheelType0", "enum", "2"});
    Command({"set", "isOffVibration", "bool", "1"});
    SaveStore store(folder.path());
    EXPECT_EQ(store.Load("lvlsNumbers", std::vector<int>{}), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(store.Load("_monowheelType0", GridMonowheelType::Null), GridMonowheelType::Lvl2);
    EXPECT_TRUE(store.Load("isOffVibration", false));
}

TEST_F(SaveCommandTest, GetPrintsTheValue) {
    {
        // The inner scope closes this store before the command opens the same folder.
        SaveStore store(folder.path());
        store.Save("ammountMoney", 1250);
        store.Save("timeBoostRocket", 1.5f);
    }
    EXPECT_EQ(Command({"get", "ammountMoney"}).out, "1250\n");
    CommandResult rocket = Command({"get", "timeBoostRocket"});
    EXPECT_EQ(rocket.code, 0);
    EXPECT_EQ(rocket.out, "1.5\n");
}

TEST_F(SaveCommandTest, UnknownKeysAreRefused) {
    for (const char* verb : {"get", "delete"}) {
        CommandResult run = Command({verb, "noSuchKey"});
        EXPECT_NE(run.code, 0) << verb;
        EXPECT_NE(run.err.find("no key \"noSuchKey\""), std::string::npos) << run.err;
        // The complaint belongs on the error stream alone, so a caller reading the output never
        // takes it for a value.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(SaveCommandTest, BadTypesAndValuesAreRefusedAndNothingIsStored) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The rows cover a word for a number, trailing characters (12abc, 1.5f), a number above the
    // int limit of 2147483647, an empty list item, an enum given by name and an unknown type.
    // Every row needs four arguments, because the failure text below prints the fourth.
    const Case cases[] = {
        {{"set", "x", "int", "abc"}, "\"abc\" is not a valid int"},
        {{"set", "x", "int", "12abc"}, "\"12abc\" is not a valid int"},
        {{"set", "x", "int", "99999999999"}, "\"99999999999\" is not a valid int"},
        {{"set", "x", "bool", "yes"}, "\"yes\" is not a valid bool"},
        {{"set", "x", "float", "1.5f"}, "\"1.5f\" is not a valid float"},
        {{"set", "x", "list", "1,,2"}, "\"1,,2\" is not a valid list"},
        {{"set", "x", "enum", "Lvl1"}, "\"Lvl1\" is not a valid enum"},
        {{"set", "x", "string", "hi"}, "unknown type \"string\""},
    };
    for (const Case& c : cases) {
        CommandResult run = Command(c.args);
        EXPECT_EQ(run.code, 1) << c.args[3];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // One dump after all the rows is enough, since any value that slipped through would be listed
    // under x.
    EXPECT_EQ(Command({"dump"}).out, "");
}

TEST_F(SaveCommandTest, DeleteRemovesTheKey) {
    Command({"set", "indexSkin", "int", "2"});
    EXPECT_EQ(Command({"delete", "indexSkin"}).code, 0);
    EXPECT_NE(Command({"get", "indexSkin"}).code, 0);
}

TEST_F(SaveCommandTest, ResetEmptiesAndNamesTheCopy) {
    Command({"set", "lvlNumber", "int", "9"});
    CommandResult reset = Command({"reset"});
    EXPECT_EQ(reset.code, 0);
    // The end of the copy's name is not fixed, so the test searches by prefix and then looks for
    // the full path in the output.
    std::vector<std::string> copies = folder.FilesStartingWith("save.db.reset-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(reset.out.find((folder.path() / copies[0]).string()), std::string::npos) << reset.out;
    EXPECT_EQ(Command({"dump"}).out, "");
}

TEST_F(SaveCommandTest, BadUsagePrintsTheUsage) {
    // In turn: no command, an unknown one, a missing key, a missing value and a surplus argument.
    const std::vector<std::string> cases[] = {{}, {"frobnicate"}, {"get"}, {"set", "x", "int"}, {"dump", "x"}};
    for (const auto& args : cases) {
        CommandResult run = Command(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("usage: monowheel save"), std::string::npos);
    }
    EXPECT_NE(Command({"frobnicate"}).err.find("unknown save command \"frobnicate\""), std::string::npos);
}

TEST_F(SaveCommandTest, KeysThatWouldMakeTheDumpAmbiguousAreRefused) {
    for (const char* verb : {"get", "delete"}) {
        // A dump line is key, type and value parted by spaces, so a space or line break in a key
        // would blur where the fields or lines end. The empty key gets the same refusal.
        for (const std::string key : {"", "a b", "a\nb"}) {
            CommandResult run = Command({verb, key});
            EXPECT_EQ(run.code, 1) << verb << " '" << key << "'";
            EXPECT_NE(run.err.find("holds no spaces or control characters"), std::string::npos) << run.err;
        }
    }
    CommandResult set = Command({"set", "index Price", "int", "3"});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("cannot set \"index Price\""), std::string::npos) << set.err;
    EXPECT_EQ(Command({"dump"}).out, "");
}

TEST_F(SaveCommandTest, AStoreThatCannotBeOpenedFailsEveryCommandNamingWhy) {
    // A folder under the database's name stops the open for root as well, which permission bits
    // would not.
    std::filesystem::create_directory(folder.path() / "save.db");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"dump"}, {"get", "lvlNumber"}, {"set", "lvlNumber", "int", "2"}, {"delete", "lvlNumber"}, {"reset"}}) {
        CommandResult run = Command(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        // A store that did not open says nothing about which keys exist, so get and delete must
        // not report the key as missing.
        EXPECT_EQ(run.err.find("no key"), std::string::npos) << run.err;
    }
    EXPECT_NE(Command({"get", "lvlNumber"}).err.find("a folder is in its place"), std::string::npos);
}

TEST_F(SaveCommandTest, ANotWritableStoreFailsWritesAndStillReads) {
    // This set comes before the child process starts, so the file already exists when the helper
    // hands the folder's contents to the ordinary user.
    ASSERT_EQ(Command({"set", "lvlNumber", "int", "7"}).code, 0);
    AsAnOrdinaryUser(folder, [&] {
        // Setting owner_read alone gives mode 0400, the number the message must quote.
        std::filesystem::permissions(folder.path() / "save.db", std::filesystem::perms::owner_read);
        CommandResult set = Command({"set", "lvlNumber", "int", "8"});
        EXPECT_EQ(set.code, 1);
        EXPECT_NE(set.err.find("cannot set \"lvlNumber\": " + (folder.path() / "save.db").string() +
                               " is read-only: the file does not allow writing (mode 0400)"),
                  std::string::npos)
            << set.err;
        EXPECT_EQ(Command({"delete", "lvlNumber"}).code, 1);
        EXPECT_EQ(Command({"reset"}).code, 1);
        CommandResult get = Command({"get", "lvlNumber"});
        EXPECT_EQ(get.code, 0);
        // Still 7, so the refused set, delete and reset left the stored value alone.
        EXPECT_EQ(get.out, "7\n");
    });
}

TEST_F(SaveCommandTest, UncreatableSaveFolderIsNamed) {
    folder.Write("file", "x");
    std::ostringstream out, err;
    // The parent here is a plain file, so no user can create the folder. RunSaveCommand is called
    // directly because the fixture's helper always passes its own folder.
    std::string bad = (folder.path() / "file" / "saves").string();
    EXPECT_EQ(RunSaveCommand({"dump"}, bad, out, err), 1);
    EXPECT_NE(err.str().find(bad), std::string::npos) << err.str();
}

}  // namespace
}  // namespace mw
