/*
 * Runs the game as a child process through the shell and returns its exit code and both output
 * streams. Each run has a numbered scratch folder that takes the redirected output and serves as
 * the data home; it is deleted once both files are read.
 */
#include "tests/app/run_helper.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mw::test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

RunResult RunGame(const std::string& arguments) {
    static int counter = 0;
    std::string dir = MakeTempDir("run" + std::to_string(counter++));
    std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    std::string command = "XDG_DATA_HOME='" + dir + "' " + std::string(MW_TEST_BIN_DIR) + "/monowheel " + arguments +
                          " >" + outPath + " 2>" + errPath;
    int status = std::system(command.c_str());
    RunResult result;
    // system() returns a wait status, not the exit code; -1 means no normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace mw::test
