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
// A run without --save-dir saves into a scratch folder of its own, removed with the run; one without
// --assets plays on LinkedAssets().
RunResult RunGame(const std::string& arguments);

// The game's data for a run: links to the bundled data in a fresh scratch folder of the test, so that
// what a run keeps beside its data (the navigation-mesh cache) starts empty and goes with the test.
std::string LinkedAssets();

}  // namespace mw::test
