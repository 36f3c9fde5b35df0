#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mw {

// What the command line asks of one run of the game.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool verbose = false;
    std::optional<int> scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    uint32_t seed = 0;
    std::string saveDir;
    std::string assetDir;
    std::vector<std::string> exec;
    std::string scriptFile;
    std::string reportFile;
    std::string screenshotFile;
    std::string audioOutFile;
    std::string recordFile;
    std::string replayFile;
    bool autoplay = false;
    int autoplayLevels = 0;  // 0: the bot plays on
    std::vector<std::string> subcommand;  // "save dump" and the like
};

}  // namespace mw
