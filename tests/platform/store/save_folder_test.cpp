/*
 * Checks how SaveFolder chooses the save folder and how it creates it. The choice depends on HOME
 * and XDG_DATA_HOME, which belong to the whole process, so tests change them through a scoped
 * guard that puts the old values back. Creation is checked on real directories inside a temporary
 * folder.
 */
#include "platform/store/save_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/platform/store/temp_folder.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    // Copies the old value before changing anything, because setenv and unsetenv may invalidate
    // the pointer that getenv returned. A nullopt value clears the variable.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // The pointer is kept without a copy, so the name must outlive the guard; string literals do.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it instead of leaving it set
    // to an empty string.
    std::optional<std::string> old_;
};

TEST(SaveFolder, LocatesTheOptionThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/rider");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        // A given folder is used as it stands, while the environment's folders get monowheel
        // added.
        EXPECT_EQ(SaveFolder::Locate("/given"), fs::path("/given"));
        EXPECT_EQ(SaveFolder::Locate(""), fs::path("/data/monowheel"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(SaveFolder::Locate(""), fs::path("/home/rider/.local/share/monowheel"));
    }
    {
        // A relative XDG_DATA_HOME is passed over, and the choice falls to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(SaveFolder::Locate(""), fs::path("/home/rider/.local/share/monowheel"));
    }
}

TEST(SaveFolder, NoHomeAndNoXdgIsAClearError) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_THROW(SaveFolder::Locate(""), std::runtime_error);
    EXPECT_EQ(SaveFolder::Locate("/given"), fs::path("/given"));
}

TEST(SaveFolder, CreatesMissingFoldersOwnerOnly) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", (temp.path() / "a" / "b").string());
    fs::path folder = SaveFolder::Prepare("");
    EXPECT_EQ(folder, temp.path() / "a" / "b" / "monowheel");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(FileMode(folder), 0700u);
    // Parents created on the way get the owner-only mode too.
    EXPECT_EQ(FileMode(temp.path() / "a"), 0700u);
    // An existing folder is used as it is.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(SaveFolder::Prepare(""), folder);
    EXPECT_EQ(FileMode(folder), 0750u);
}

TEST(SaveFolder, FailureNamesThePath) {
    TempFolder temp;
    temp.Write("plain-file", "x");
    struct Case {
        fs::path folder;
        std::string mentions;
    };
    // The plain file stands once as the save folder itself and once as its parent.
    const Case cases[] = {
        {temp.path() / "plain-file", "is not a folder"},
        {temp.path() / "plain-file" / "saves", "is not a folder"},
    };
    for (const Case& c : cases) {
        try {
            SaveFolder::Prepare(c.folder.string());
            ADD_FAILURE() << "no error for " << c.folder;
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("cannot create the save folder " + c.folder.string()), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace mw
