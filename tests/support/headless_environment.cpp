// Linked into every test program: tests run without a display or a sound device, and write only
// under a temporary folder of the program's own, which must be empty again when the tests end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path OwnTempFolder() {
    const char* outer = std::getenv("TMPDIR");
    fs::path base = outer && *outer ? fs::path(outer) : fs::path("/tmp");
    return base / ("monowheel-tests-" + std::to_string(getpid()));
}

// TMPDIR and XDG_DATA_HOME (the game's default save folder) point into the folder, for the tests
// and for the games they start (which cache no navigation meshes beside the data either); what is
// left in it at the end fails the program, then goes.
class HeadlessEnvironment : public ::testing::Environment {
public:
    HeadlessEnvironment() : folder_(OwnTempFolder()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("TMPDIR", folder_.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        setenv("MONOWHEEL_NAV_CACHE", "", 1);  // games started by tests keep no navigation-mesh cache
    }

    void SetUp() override { fs::create_directories(folder_); }

    void TearDown() override {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
        // A failed test may leave its files half-way; only a clean run is held to it.
        if (!left.empty() && ::testing::UnitTest::GetInstance()->failed_test_count() == 0)
            ADD_FAILURE() << "the tests left files in their temporary folder " << folder_ << ":"
                          << ::testing::PrintToString(left);
        fs::remove_all(folder_);
    }

private:
    fs::path folder_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
