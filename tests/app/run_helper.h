#pragma once
#include <string>

#include "tests/support/temp_dir.h"

namespace mw::test {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs build/bin/monowheel with the arguments (a shell-quoted string) and collects its output.
// A run without --save-dir saves into a scratch folder of its own, removed with the run.
RunResult RunGame(const std::string& arguments);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace mw::test
