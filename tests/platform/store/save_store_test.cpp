/*
 * Exercises SaveStore on real files: typed saves and loads, defaults, refused keys, deletion,
 * listing, reset and the size of the log. Where it matters that a value reached the file, a second
 * store opened on the same folder reads it back. LogCapture objects are created just ahead of the
 * step whose messages are counted, so that a count speaks for that step.
 */
#include "platform/store/save_store.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

// The numbers are spelled out because the number is what the store lists: Lvl1 appears as "enum
// 1".
enum class GridMonowheelType { Null = 0, Lvl1 = 1, Lvl11 = 11 };

TEST(SaveStore, EveryTypeRoundTripsAcrossReopening) {
    TempFolder folder;
    // Both ends of the int range and a negative number test the list form as well as single
    // values.
    const std::vector<int> levels = {1, 2, 3, -7, INT_MAX, INT_MIN};
    {
        SaveStore store(folder.path());
        store.Save("lvlNumber", 7);
        store.Save("ammountMoney", INT_MIN);
        store.Save("isFirstLoad", true);
        store.Save("isOffVibration", false);
        store.Save("progressValue", 0.1f);
        // The lowest finite float.
        store.Save("timeBoostMine", -3.4028235e38f);
        store.Save("lvlsNumbers", levels);
        store.Save("emptyList", std::vector<int>{});
        store.Save("_monowheelType3", GridMonowheelType::Lvl11);
        // No enumerator has the value 99, but the cast is valid because an enum class is backed by
        // int unless told otherwise.
        store.Save("_monowheelType4", static_cast<GridMonowheelType>(99));
    }
    LogCapture log;
    SaveStore store(folder.path());
    // Each default passed below differs from what was saved, so a lost key cannot pass for a
    // loaded one.
    EXPECT_EQ(store.Load("lvlNumber", 0), 7);
    EXPECT_EQ(store.Load("ammountMoney", 0), INT_MIN);
    EXPECT_TRUE(store.Load("isFirstLoad", false));
    EXPECT_FALSE(store.Load("isOffVibration", true));
    EXPECT_EQ(store.Load("progressValue", 0.0f), 0.1f);
    EXPECT_EQ(store.Load("timeBoostMine", 0.0f), -3.4028235e38f);
    EXPECT_EQ(store.Load("lvlsNumbers", std::vector<int>{}), levels);
    // A stored empty list is not a missing key, so the default holding 9 must not come back.
    EXPECT_EQ(store.Load("emptyList", std::vector<int>{9}), std::vector<int>{});
    EXPECT_EQ(store.Load("_monowheelType3", GridMonowheelType::Null), GridMonowheelType::Lvl11);
    // Out-of-range values are just values.
    EXPECT_EQ(static_cast<int>(store.Load("_monowheelType4", GridMonowheelType::Null)), 99);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SaveStore, OddFloatsRoundTrip) {
    TempFolder folder;
    SaveStore store(folder.path());
    const float values[] = {std::numeric_limits<float>::infinity(), -0.0f,
                            std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f};
    for (float value : values) {
        store.Save("f", value);
        float loaded = store.Load("f", 123.0f);
        // -0.0f equals 0.0f in a comparison, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(loaded), std::signbit(value));
        EXPECT_EQ(loaded, value);
    }
    // NaN is not equal even to itself, so it cannot go through the loop's comparison.
    store.Save("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.Load("f", 0.0f)));
}

TEST(SaveStore, MissingKeyReturnsTheDefaultWithoutWarning) {
    TempFolder folder;
    LogCapture log;
    SaveStore store(folder.path());
    EXPECT_EQ(store.Load("lvlNumber", 5), 5);
    EXPECT_TRUE(store.Load("isFirstLoad", true));
    EXPECT_EQ(store.Load("progressValue", 0.5f), 0.5f);
    EXPECT_EQ(store.Load("lvlsNumbers", std::vector<int>{4, 5}), (std::vector<int>{4, 5}));
    EXPECT_EQ(store.Load("_monowheelType0", GridMonowheelType::Lvl1), GridMonowheelType::Lvl1);
    EXPECT_FALSE(store.Has("lvlNumber"));
    // A missing key is normal, on a first run for example, and must stay quiet, unlike a key of
    // the wrong type.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SaveStore, TypeMismatchWarnsOnceAndReturnsTheDefault) {
    TempFolder folder;
    SaveStore store(folder.path());
    store.Save("money", 10);
    store.Save("flag", true);
    store.Save("grid", GridMonowheelType::Lvl1);

    struct Case {
        const char* key;
        std::function<bool()> loadReturnsDefault;
        const char* stored;
        const char* wanted;
    };
    // No row expects a conversion: the int 10 read as a float gives the default 2.5, not 10.0. The
    // lambdas let one table hold loads of different types.
    const Case cases[] = {
        {"money", [&] { return store.Load("money", 2.5f) == 2.5f; }, "int", "float"},
        {"money", [&] { return store.Load("money", true) == true; }, "int", "bool"},
        {"money", [&] { return store.Load("money", GridMonowheelType::Null) == GridMonowheelType::Null; },
         "int", "enum"},
        {"flag", [&] { return store.Load("flag", 3) == 3; }, "bool", "int"},
        {"grid", [&] { return store.Load("grid", std::vector<int>{8}) == std::vector<int>{8}; }, "enum",
         "list"},
    };
    for (const Case& c : cases) {
        // A new capture for each row. The key money is misread in three rows and must warn in
        // each, so one warning per key would not be enough.
        LogCapture log;
        EXPECT_TRUE(c.loadReturnsDefault()) << c.key << " as " << c.wanted;
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.key << " as " << c.wanted;
        const std::string& message = log.entries()[0].message;
        EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("stored as ") + c.stored), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("read as ") + c.wanted), std::string::npos) << message;
    }
    // The stored value is untouched.
    EXPECT_EQ(store.Load("money", 0), 10);
}

TEST(SaveStore, SavingUnderAnotherTypeReplacesTheValue) {
    TempFolder folder;
    SaveStore store(folder.path());
    store.Save("k", 1);
    store.Save("k", 2.5f);
    EXPECT_EQ(store.Load("k", 0.0f), 2.5f);
    // One entry, since a key has one value whatever its type; the float took the int's place.
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(SaveStore, KeysAreDataNotSql) {
    TempFolder folder;
    SaveStore store(folder.path());
    // The first key holds a quote, a semicolon and a comment mark, which would end a statement if
    // keys were pasted into SQL. It uses underscores because keys with spaces are refused. Letters
    // outside ASCII are allowed.
    const std::string keys[] = {"a';DROP_TABLE_entries;--", "quote\"d", "ключ", "indexPrice"};
    for (size_t i = 0; i < std::size(keys); ++i) store.Save(keys[i], static_cast<int>(i));
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(store.Load(keys[i], -1), static_cast<int>(i));
    EXPECT_EQ(store.Entries().size(), std::size(keys));
}

TEST(SaveStore, KeysThatWouldMakeADumpAmbiguousAreRefused) {
    TempFolder folder;
    SaveStore store(folder.path());
    store.Save("indexPrice", 2);
    // The key with a zero byte is built with an explicit length of 3, because a plain literal
    // would stop at that byte and become the valid key a. The last key is the delete character, a
    // control character above the printable ones.
    for (const std::string& key : std::vector<std::string>{"", "index Price", "indexPrice\n", "a\tb", "a\rb", std::string("a\0b", 3), "\x7f"}) {
        LogCapture log;
        EXPECT_FALSE(store.Save(key, 1)) << key;
        EXPECT_FALSE(store.Delete(key)) << key;
        EXPECT_EQ(store.Load(key, 7), 7) << key;
        // The key went through a save, a delete and a load, yet this message may appear only once.
        EXPECT_EQ(log.Count(LogLevel::Error, "refused to save key"), 1) << key;
    }
    std::vector<std::string> keys;
    // A newly opened store shows that the refused keys did not reach the file either.
    for (const StoredEntry& entry : SaveStore(folder.path()).Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, std::vector<std::string>{"indexPrice"});
}

TEST(SaveStore, DeleteHasAndSortedEntries) {
    TempFolder folder;
    SaveStore store(folder.path());
    store.Save("lvlNumber", 7);
    store.Save("isFirstLoad", true);
    store.Save("lvlsNumbers", std::vector<int>{1, 2, 3});
    // 0.25 is exact in binary, so its text form is short and certain.
    store.Save("progressValue", 0.25f);
    store.Save("_monowheelType0", GridMonowheelType::Lvl1);

    std::vector<std::string> lines;
    for (const StoredEntry& e : store.Entries()) lines.push_back(e.key + " " + e.type + " " + e.value);
    EXPECT_EQ(lines, (std::vector<std::string>{"_monowheelType0 enum 1", "isFirstLoad bool true",
                                               "lvlNumber int 7", "lvlsNumbers list 1,2,3",
                                               "progressValue float 0.25"}));
    EXPECT_TRUE(store.Has("lvlNumber"));
    store.Delete("lvlNumber");
    store.Delete("neverThere");
    EXPECT_FALSE(store.Has("lvlNumber"));
    EXPECT_EQ(store.Load("lvlNumber", 1), 1);
}

TEST(SaveStore, ResetKeepsADatedCopyAndEmptiesTheStore) {
    TempFolder folder;
    std::filesystem::path copy;
    {
        SaveStore store(folder.path());
        store.Save("ammountMoney", 500);
        // Reset returns the path of the copy, and the same store goes on working afterwards, as
        // the next save shows.
        copy = store.Reset();
        EXPECT_FALSE(store.Has("ammountMoney"));
        store.Save("lvlNumber", 2);
        // A second reset in the same second gets its own name.
        std::filesystem::path second = store.Reset();
        EXPECT_NE(second, copy);
        EXPECT_TRUE(std::filesystem::exists(second));
    }
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.parent_path(), folder.path());
    EXPECT_EQ(copy.filename().string().rfind("save.db.reset-", 0), 0u) << copy;
    EXPECT_EQ(SaveStore(folder.path()).Entries().size(), 0u);
    // The copy is a store of its own holding the old values.
    std::filesystem::path oldFolder = folder.path() / "old";
    std::filesystem::create_directory(oldFolder);
    // A store looks for kFileName in its folder, so the copy takes that name in a folder of its
    // own. This one file is all that is copied, so the old 500 must be inside it and not in a
    // separate log.
    std::filesystem::copy_file(copy, oldFolder / SaveStore::kFileName);
    EXPECT_EQ(SaveStore(oldFolder).Load("ammountMoney", 0), 500);
}

TEST(SaveStore, LogStartsOverUnderSavesThatNeverPause) {
    TempFolder folder;
    SaveStore store(folder.path());
    std::filesystem::path log = folder.path() / "save.db-wal";
    constexpr int kSaves = 12000;  // about 48 MB of log if it never started over
    std::uintmax_t largest = 0;
    // Fifty keys are rewritten 240 times each, so the data stays small while the log takes every
    // write.
    for (int i = 0; i < kSaves; ++i) {
        store.Save("key" + std::to_string(i % 50), std::vector<int>(100, i));
        // Measured after a save, so the log already exists at the first sample; file_size throws
        // for a missing file.
        if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(log));
    }
    // 24 MiB, about half of what an endless log would reach. This leaves room for growth between
    // restarts.
    EXPECT_LT(largest, 24u << 20);
    // The last round is 11999, and 11999 % 50 is 49, so key49 holds the newest value.
    EXPECT_EQ(store.Load("key49", std::vector<int>{}), std::vector<int>(100, kSaves - 1));
}

}  // namespace
}  // namespace mw
