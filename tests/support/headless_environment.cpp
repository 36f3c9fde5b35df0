// Linked into every test program: tests run without a display or a sound device, and write only
// under a temporary folder of the program's own, which must be empty again when the tests end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A new folder each run: one left by a killed run whose process id comes round again is never reused.
fs::path OwnTempFolder() {
    const char* outer = std::getenv("TMPDIR");
    fs::path base = outer && *outer ? fs::path(outer) : fs::path("/tmp");
    std::string pattern = (base / ("monowheel-tests-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        perror(pattern.c_str());
        std::abort();
    }
    // As open as a folder made the ordinary way: some tests run a child as another user inside it.
    fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    return pattern;
}

// Files and folders under the folder written since the given time; built programs aside. One that
// goes while it is looked at is passed over.
std::vector<std::string> WrittenSince(const fs::path& folder, fs::file_time_type since) {
    std::vector<std::string> written;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code gone;
        fs::file_status status = it->status(gone);
        fs::file_time_type time = it->last_write_time(gone);
        if (gone) continue;
        bool program = fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (!program && time > since) written.push_back(it->path().lexically_relative(folder).string());
    }
    return written;
}

// TMPDIR and XDG_DATA_HOME (the game's default save folder) point into the folder, for the tests
// and for the games they start (which cache no navigation meshes beside the data either); what is
// left in it at the end fails the program, then goes. So does a write into the build's bin folder or
// the game's data, which tests only read.
class HeadlessEnvironment : public ::testing::Environment {
public:
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("MONOWHEEL_NAV_CACHE", "", 1);  // games started by tests keep no navigation-mesh cache
        setenv("MONOWHEEL_CACHE", "", 1);      // nor any other cache (a cache test names its own folder)
    }

    // Made here, not at start-up: listing the tests runs no environment and must leave nothing.
    void SetUp() override {
        folder_ = OwnTempFolder();
        setenv("TMPDIR", folder_.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        start_ = fs::file_time_type::clock::now();
    }

    void TearDown() override {
        // A failed test may leave its files half-way; only a clean run is held to it.
        bool clean = ::testing::UnitTest::GetInstance()->failed_test_count() == 0;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
        if (clean && !left.empty())
            ADD_FAILURE() << "the tests left files in their temporary folder " << folder_ << ": "
                          << ::testing::PrintToString(left);
        fs::remove_all(folder_);
        for (const char* readOnly : {MW_TEST_BIN_DIR, MW_TEST_ASSET_DIR}) {
            std::vector<std::string> written = WrittenSince(readOnly, start_);
            if (clean && !written.empty())
                ADD_FAILURE() << "the tests wrote into " << readOnly << ": " << ::testing::PrintToString(written)
                              << " (or another program did while they ran: a build in this build folder, or the game"
                                 " run by hand, which caches navigation meshes in assets/navmesh/)";
        }
    }

private:
    fs::path folder_;
    fs::file_time_type start_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
