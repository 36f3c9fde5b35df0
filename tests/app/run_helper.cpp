#include "tests/app/run_helper.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mw::test {

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string LinkedAssets() {
    std::string dir = MakeTempDir("assets");
    for (const auto& entry : std::filesystem::directory_iterator(MW_TEST_ASSET_DIR))
        if (entry.path().filename() != "navmesh")
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(dir) / entry.path().filename());
    return dir;
}

RunResult RunGame(const std::string& arguments) {
    static int counter = 0;
    std::string dir = MakeTempDir("run" + std::to_string(counter++));
    std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    bool playing = arguments.rfind("save ", 0) != 0 && arguments.find("--assets") == std::string::npos;
    std::string command = "XDG_DATA_HOME='" + dir + "' " + std::string(MW_TEST_BIN_DIR) + "/monowheel " + arguments +
                          (playing ? " --assets '" + LinkedAssets() + "'" : std::string()) + " >" + outPath + " 2>" +
                          errPath;
    int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace mw::test
