/*
 * Checks that saves and deletes made while a SaveGroup is open reach the file together at Commit
 * or not at all. The fixture's store makes the changes and sees them at once, while a second store
 * opened on the same folder shows what the file holds. A group that goes out of scope without
 * Commit drops its changes, and a nested group reaches the file only when the outer one commits.
 */
#include "platform/store/save_group.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/store/save_store.h"
#include "tests/platform/store/entry_lines.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

// A level advance: the level number and index with the road map, as one group.
class SaveGroupTest : public ::testing::Test {
protected:
    // Writes the state that the before list describes. The nested-group test calls it again to
    // start each case afresh.
    void SetUp() override {
        store.Save("lvlNumber", 4);
        store.Save("indexLvl", 3);
        store.Save("progressValue", 0.5f);
    }

    void SaveAdvance(int lvlNumber) {
        store.Save("lvlNumber", lvlNumber);
        // The index runs one behind the level number: level 5 has index 4, as in the advanced
        // list.
        store.Save("indexLvl", lvlNumber - 1);
        store.Delete("progressValue");
    }

    // What a second connection (the next run) finds in the file.
    std::vector<std::string> OnDisk() const { return EntryLines(SaveStore(folder.path())); }

    const std::vector<std::string> before = {"indexLvl 3", "lvlNumber 4", "progressValue 0.5"};
    const std::vector<std::string> advanced = {"indexLvl 4", "lvlNumber 5"};
    // Declared ahead of the store, so the folder exists when the store opens and is removed only
    // after the store has closed.
    TempFolder folder;
    SaveStore store{folder.path()};
};

TEST_F(SaveGroupTest, WritesReachTheFileTogetherAtCommitAndReadsSeeThemBefore) {
    SaveGroup group(store);
    SaveAdvance(5);
    EXPECT_EQ(store.Load("lvlNumber", 0), 5);
    EXPECT_EQ(store.Load("indexLvl", 0), 4);
    EXPECT_FALSE(store.Has("progressValue"));
    // Three keys less the deleted progressValue.
    EXPECT_EQ(store.Entries().size(), 2u);
    EXPECT_EQ(OnDisk(), before);
    group.Commit();
    EXPECT_EQ(OnDisk(), advanced);
    group.Commit();  // a second commit does nothing
    EXPECT_EQ(OnDisk(), advanced);
}

TEST_F(SaveGroupTest, AGroupLeftWithoutCommitWritesNothing) {
    auto earlyReturn = [&] {
        SaveGroup group(store);
        SaveAdvance(5);
        // The load sees the pending 5, so the lambda returns before Commit and the group ends
        // uncommitted.
        if (store.Load("lvlNumber", 0) == 5) return;
        group.Commit();
    };
    auto exception = [&] {
        SaveGroup group(store);
        SaveAdvance(5);
        throw std::runtime_error("no road map");
    };
    earlyReturn();
    EXPECT_EQ(OnDisk(), before);
    EXPECT_THROW(exception(), std::runtime_error);
    EXPECT_EQ(OnDisk(), before);
    // The store that made the changes must forget them too, not just the file.
    EXPECT_EQ(store.Load("lvlNumber", 0), 4);
    EXPECT_TRUE(store.Has("progressValue"));
}

TEST_F(SaveGroupTest, AnInnerGroupJoinsTheOuterOne) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"both commit", true, true, {"ammountMoney 90", "indexLvl 4", "lvlNumber 5"}},
        {"inner commits, outer abandoned", true, false, {"indexLvl 3", "lvlNumber 4", "progressValue 0.5"}},
        {"inner abandoned, outer commits", false, true, {"ammountMoney 90", "indexLvl 3", "lvlNumber 4",
                                                         "progressValue 0.5"}},
    };
    for (const Case& c : cases) {
        // An earlier case may have committed, so the store is emptied and filled again.
        store.Reset();
        SetUp();
        {
            SaveGroup outer(store);
            // Saved by the outer group alone. In the third case it must survive although the inner
            // group's changes are dropped, giving money 90 beside the old level 4.
            store.Save("ammountMoney", 90);
            {
                SaveGroup inner(store);
                SaveAdvance(5);
                if (c.innerCommits) inner.Commit();
            }
            EXPECT_EQ(OnDisk(), before) << c.name << ": nothing before the outer commit";
            if (c.outerCommits) outer.Commit();
        }
        EXPECT_EQ(OnDisk(), c.expected) << c.name;
    }
}

TEST_F(SaveGroupTest, ALaterSaveInsideTheGroupWins) {
    SaveGroup group(store);
    store.Save("lvlNumber", 5);
    store.Delete("lvlNumber");
    EXPECT_FALSE(store.Has("lvlNumber"));
    // Saved, deleted, then saved as another type: the last step decides both value and type.
    store.Save("lvlNumber", 6.5f);
    group.Commit();
    EXPECT_EQ(store.Load("lvlNumber", 0.0f), 6.5f);
    EXPECT_EQ(SaveStore(folder.path()).Load("lvlNumber", 0.0f), 6.5f);
}

}  // namespace
}  // namespace mw
