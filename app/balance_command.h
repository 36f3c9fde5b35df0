#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mw {

class BalanceTable;
class PlayerProgress;

// "monowheel balance --levels A-B --runs N --seed S [--json] [--jobs J] [--skin K] [--assets DIR]":
// the bot plays each level N times headless, in parallel processes of this executable (one per core
// unless --jobs says), each from a save folder of its own holding what a player would have at that
// level (PlayerProgress, or skin K for every level), and the table of the runs is printed.
class BalanceCommand {
public:
    struct Options {
        int firstLevel = 1, lastLevel = 10;
        int runs = 10;
        uint32_t seed = 0;
        bool json = false;
        int jobs = 0;  // 0: one per core
        std::optional<int> skin;
        std::string assetDir;
        double seconds = 180.0;  // of game time a run may take before it counts as a timeout
    };

    // `args` are the words after "balance"; returns the exit code (2 for a bad option).
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Reads the options; the error names the bad one.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, Options& options);
    // The level index a level number plays: 1 to 10 in order, then the last five over and over.
    static int LevelIndex(int levelNumber);

private:
    struct Job {
        int level;
        int run;
        int skin;
        float boosterTime;
        std::string folder;
    };

    static std::vector<Job> PlanJobs(const Options& options, const PlayerProgress* progress, const std::string& scratch);
    static void PrepareSave(const Job& job);
    static std::vector<std::string> ChildArguments(const Options& options, const Job& job);
    static void RunAll(const Options& options, std::vector<Job>& jobs, BalanceTable& table, std::ostream& err);
};

}  // namespace mw
