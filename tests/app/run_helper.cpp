#include "tests/app/run_helper.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace mw::test {

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Remover().Add(dir);
    return dir.string();
}

RunResult RunGame(const std::string& arguments) {
    static int counter = 0;
    std::string dir = MakeTempDir("run" + std::to_string(counter++));
    std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    std::string command = "XDG_DATA_HOME='" + dir + "' " + std::string(MW_TEST_BIN_DIR) + "/monowheel " + arguments +
                          " >" + outPath + " 2>" + errPath;
    int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace mw::test
