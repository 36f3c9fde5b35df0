/*
 * Checks the save subcommands and the handling of a damaged save file through the built
 * executable. Each call is a new process, so a value read back must have come from the save folder
 * and not from memory. Each test works in a temporary folder of its own, given with --save-dir.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/run_helper.h"

namespace mw {
namespace {

using test::RunGame;

TEST(SaveCommand, EveryTypeRoundTripsThroughTheExecutable) {
    std::string dir = test::MakeTempDir("savecmd");
    struct Case {
        const char* key;
        const char* type;
        const char* value;
    };
    const Case cases[] = {{"lvlNumber", "int", "7"},
                          {"isFirstLoad", "bool", "true"},
                          {"progressValue", "float", "0.36"},
                          {"lvlsNumbers", "list", "6,7,8,9,10"},
                          {"_monowheelType3", "enum", "4"}};
    for (const Case& c : cases) {
        auto set = RunGame(std::string("save set ") + c.key + " " + c.type + " " + c.value + " --save-dir " + dir);
        // An assertion that ends the test, since reading back a value that was not stored would
        // only add a misleading second failure.
        ASSERT_EQ(set.exitCode, 0) << set.err;
        auto get = RunGame(std::string("save get ") + c.key + " --save-dir " + dir);
        EXPECT_EQ(get.exitCode, 0);
        EXPECT_EQ(get.out, std::string(c.value) + "\n");
    }
    auto dump = RunGame("save dump --save-dir " + dir);
    // The dump is sorted by key and not by the order of setting: the underscore sorts before
    // lowercase letters, and "lvlN" before "lvls" because capitals come first.
    EXPECT_EQ(dump.out,
              "_monowheelType3 enum 4\nisFirstLoad bool true\nlvlNumber int 7\nlvlsNumbers list 6,7,8,9,10\n"
              "progressValue float 0.36\n");
    auto bad = RunGame("save set x int abc --save-dir " + dir);
    EXPECT_NE(bad.exitCode, 0);
    // The message must quote the rejected value, and below the rejected type, so the user can see
    // which argument was wrong.
    EXPECT_NE(bad.err.find("abc"), std::string::npos) << bad.err;
    auto badType = RunGame("save set x colour 3 --save-dir " + dir);
    EXPECT_NE(badType.exitCode, 0);
    EXPECT_NE(badType.err.find("colour"), std::string::npos) << badType.err;
    std::filesystem::remove_all(dir);
}

TEST(SaveCommand, GarbageSaveFileIsSetAsideAndTheGameGoesOn) {
    std::string dir = test::MakeTempDir("garbage");
    std::ofstream(dir + "/save.db") << "this is not a database, just some bytes that got here somehow";
    auto run = RunGame("--headless --seconds 1 --save-dir " + dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string brokenCopy;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("save.db.broken-", 0) == 0) brokenCopy = entry.path().string();
    ASSERT_FALSE(brokenCopy.empty());
    // The warning must name both the damaged file and the copy it was moved to.
    EXPECT_NE(run.err.find(dir + "/save.db"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(brokenCopy), std::string::npos) << run.err;
    size_t warnings = 0;
    // Counts the occurrences of the word, starting each search one past the last hit; exactly one
    // warning may appear.
    for (size_t at = run.err.find("warning:"); at != std::string::npos; at = run.err.find("warning:", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1u) << run.err;
    // The folder must be usable again at once, with a new save file in place of the damaged one.
    EXPECT_EQ(RunGame("save set lvlNumber int 3 --save-dir " + dir).exitCode, 0);
    EXPECT_EQ(RunGame("save get lvlNumber --save-dir " + dir).out, "3\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mw
