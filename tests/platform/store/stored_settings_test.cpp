/*
 * Checks the integer settings: defaults for unset keys, overwriting, deletion, and values that
 * survive closing and reopening. The second test opens settings and saves on one folder at the
 * same time to show that they use separate files.
 */
#include "platform/store/stored_settings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

TEST(StoredSettings, IntsRoundTripAndSurviveReopening) {
    TempFolder folder;
    {
        StoredSettings settings(folder.path());
        EXPECT_EQ(settings.GetInt("Quality", 3), 3);
        // Reading with a default of 3 just above must not have created the key.
        EXPECT_FALSE(settings.HasKey("Quality"));
        settings.SetInt("ButtonsPanelIsOpen", 1);
        settings.SetInt("MobileControlsIndex", 2);
        settings.SetInt("Quality", 0);
        // The later write wins, so 5 is expected after reopening, not 0.
        settings.SetInt("Quality", 5);
    }
    StoredSettings settings(folder.path());
    EXPECT_EQ(settings.GetInt("ButtonsPanelIsOpen", 0), 1);
    EXPECT_EQ(settings.GetInt("MobileControlsIndex", 0), 2);
    EXPECT_EQ(settings.GetInt("Quality", 0), 5);
    // Without a second argument the default is 0.
    EXPECT_EQ(settings.GetInt("Unset"), 0);
    settings.DeleteKey("Quality");
    EXPECT_FALSE(settings.HasKey("Quality"));
    EXPECT_EQ(settings.GetInt("Quality", 4), 4);
}

TEST(StoredSettings, LiveInTheirOwnFileBesideTheSaveStore) {
    TempFolder folder;
    StoredSettings settings(folder.path());
    SaveStore store(folder.path());
    settings.SetInt("Quality", 2);
    // The same key gets 2 in one file and 7 in the other; a shared table would make one of the
    // loads below fail.
    store.Save("Quality", 7);
    EXPECT_EQ(settings.GetInt("Quality", 0), 2);
    EXPECT_EQ(store.Load("Quality", 0), 7);
    EXPECT_EQ(settings.filePath(), folder.path() / "settings.db");
    EXPECT_EQ(store.filePath(), folder.path() / "save.db");
}

}  // namespace
}  // namespace mw
