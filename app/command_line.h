#pragma once
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace mw {

// Parses the executable's arguments; a bad option or value fails with a message naming it.
class CommandLine {
public:
    struct Result {
        bool ok = true;
        std::string error;
        LaunchOptions options;
    };
    static Result Parse(const std::vector<std::string>& args);
    static std::string Help();
};

}  // namespace mw
