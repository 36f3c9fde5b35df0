/*
 * Empties or makes a folder by name and notes it with a gtest listener, which deletes the noted
 * folders when the running test ends.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace mw::test {

namespace {

// Removes the folders a test made once it ends, whatever its outcome.
class TempDirRemover : public ::testing::EmptyTestEventListener {
public:
    void Add(const std::filesystem::path& dir) { dirs_.push_back(dir); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const auto& dir : dirs_) std::filesystem::remove_all(dir);
        dirs_.clear();
    }

private:
    std::vector<std::filesystem::path> dirs_;
};

TempDirRemover& Remover() {
    // Added on first use, in time to hear the end of the test that asked; gtest deletes it, hence
    // a plain pointer.
    static TempDirRemover* remover = [] {
        auto* listener = new TempDirRemover;
        ::testing::UnitTest::GetInstance()->listeners().Append(listener);  // owned by the listener list
        return listener;
    }();
    return *remover;
}

}  // namespace

std::string MakeTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("monowheel-test-" + name);
    // Asking for one name twice in a test gives the same path, emptied again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Remover().Add(dir);
    return dir.string();
}

}  // namespace mw::test
