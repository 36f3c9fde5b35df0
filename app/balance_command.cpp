/*
 * Plays a range of levels many times with the bot, in child processes of this same executable, and
 * prints how the runs went. Run parses the options, loads the progress data through an Engine that
 * it never asks for a frame, and has PlanJobs lay out one job per level and run. RunAll writes a
 * job's save folder, starts a child on it and reads the child's report when it ends, then hands
 * the results to a BalanceTable. A job's folder is what parent and child share: the save store
 * goes in, report.json comes out. The scratch folder above them is removed once RunAll returns.
 */
#include "app/balance_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/balance_table.h"
#include "app/player_progress.h"
#include "game/flow/level_controller.h"
#include "platform/core/console.h"
#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/store/save_store.h"

extern char** environ;

namespace mw {
namespace {

constexpr const char* kUsage =
    "usage: monowheel balance [--levels A-B] [--runs N] [--seed S] [--json] [--jobs J] [--skin K] [--assets DIR]";
constexpr int kMaxLevel = 100000;

// Digits alone get through to the parser, so a sign, a space, a decimal point or an exponent is
// refused. ParseLevels relies on this: "1-2-3" is split at its first dash, and the rest, "2-3",
// fails here.
std::optional<int> Whole(const std::string& text, int low, int high) {
    if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return Console::ParseInteger(text, low, high);
}

// Returns an error text, or nothing on success. A single number such as "7" means the range 7 to
// 7. Both ends are checked before either option is set, so a bad text leaves the earlier range as
// it was.
std::optional<std::string> ParseLevels(const std::string& text, BalanceCommand::Options& options) {
    size_t dash = text.find('-');
    std::optional<int> first = Whole(text.substr(0, dash), 1, kMaxLevel);
    std::optional<int> last = dash == std::string::npos ? first : Whole(text.substr(dash + 1), 1, kMaxLevel);
    if (!first || !last || *last < *first)
        return "--levels " + text + ": expected A-B, level numbers from 1 to " + std::to_string(kMaxLevel) + ", A up to B";
    options.firstLevel = *first;
    options.lastLevel = *last;
    return std::nullopt;
}

// A fresh scratch folder for the runs' save folders.
std::string MakeScratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/monowheel-balance-XXXXXX";
    // mkdtemp writes the name it picks over the X's, so it needs a writable copy that ends in a
    // null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

// Returns null after writing one error line, whether the data fails to load, has another type or
// reports a problem of its own. The result comes from the engine's resources, so the engine must
// outlive its use; Run keeps it on the stack until the command ends.
const PlayerProgress* LoadProgress(Engine& engine, std::ostream& err) {
    try {
        DataAsset* asset = engine.resources().LoadAssetOrThrow(PlayerProgress::kAssetName);
        auto* progress = dynamic_cast<PlayerProgress*>(asset);
        std::string file = engine.resources().AssetPath(PlayerProgress::kAssetName);
        if (!progress) {
            err << "error: " << file << ": not a PlayerProgress\n";
            return nullptr;
        }
        if (std::string problem = progress->Problem(); !problem.empty()) {
            err << "error: " << file << ": " << problem << '\n';
            return nullptr;
        }
        return progress;
    } catch (const DataError& e) {
        err << "error: " << e.what() << '\n';
        return nullptr;
    }
}

// Starts this executable again without waiting for it and returns its process id, or -1 if it
// could not be started. The argv entries point into the strings of `arguments`, which must stay
// unchanged until posix_spawn returns.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The children's output is dropped, since many run at once and would write over the progress
    // line; their results travel through the report file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // On Linux /proc/self/exe leads to the running program wherever it was started from, so
    // "monowheel" in argv[0] is only a label. posix_spawn returns its error number instead of
    // setting errno.
    int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// With exceptions off, a missing or broken file gives a discarded value. That is not an object, so
// FromReport counts the run as an error.
nlohmann::json ReadReport(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// The game's rotation: every level once, then the last ones again and again.
int BalanceCommand::LevelIndex(int levelNumber) {
    // With ten levels and the last five repeating, level 10 plays index 9, level 11 plays 5 + (11
    // - 10 - 1) % 5 = 5, level 15 plays 9 and level 16 starts again at 5.
    constexpr int kLevels = LevelController::kLastLevelIndex + 1;
    constexpr int kRepeated = kLevels - LevelController::kRepeatFromIndex;
    if (levelNumber <= kLevels) return levelNumber - 1;
    return LevelController::kRepeatFromIndex + (levelNumber - kLevels - 1) % kRepeated;
}

std::optional<std::string> BalanceCommand::Parse(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        // Every option but --json takes a value, so a word in last place is either an option
        // without its value or a stray word.
        if (i + 1 >= args.size()) return arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown word '" + arg + "'";
        const std::string& value = args[++i];
        // Parsed ahead for the options that want a whole number. Text that is no number leaves
        // this empty, which matters only in the branches that test it.
        std::optional<int> number = Whole(value, 0, INT32_MAX);
        if (arg == "--levels") {
            if (auto error = ParseLevels(value, options)) return error;
        } else if (arg == "--runs") {
            if (!number || *number < 1 || *number > 10000) return "--runs " + value + ": must be 1 to 10000";
            options.runs = *number;
        } else if (arg == "--seed") {
            // A seed can exceed the int range of Whole, so it is read as a double, which holds
            // every 32-bit value exactly. The digit test then turns away spellings such as "1e3"
            // or "5.0" that stand for whole numbers too.
            std::optional<double> seed = Console::ParseNumber(value, 0.0, 4294967295.0);
            if (!seed || std::floor(*seed) != *seed || value.find_first_not_of("0123456789") != std::string::npos)
                return "--seed " + value + ": must be 0 to 4294967295";
            options.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--jobs") {
            if (!number || *number < 1 || *number > 1024) return "--jobs " + value + ": must be 1 to 1024";
            options.jobs = *number;
        } else if (arg == "--skin") {
            // Whole has already refused anything below 0, so only the upper end is left to test.
            if (!number || *number > 10) return "--skin " + value + ": must be 0 to 10";
            options.skin = *number;
        } else if (arg == "--assets") {
            options.assetDir = value;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    return std::nullopt;
}

std::vector<BalanceCommand::Job> BalanceCommand::PlanJobs(const Options& options, const PlayerProgress* progress,
                                                          const std::string& scratch) {
    std::vector<Job> jobs;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        // SkinAt is called even when --skin is given, because the argument of value_or is
        // evaluated first; `progress` may not be null. The booster time comes from the progress
        // data in either case.
        int skin = options.skin.value_or(progress->SkinAt(level));
        for (int run = 0; run < options.runs; ++run) {
            std::string folder = scratch + "/" + std::to_string(level) + "-" + std::to_string(run);
            jobs.push_back({level, run, skin, progress->BoosterTimeAt(level), folder});
        }
    }
    return jobs;
}

// The store a player arriving at the level has: its number and index, the skin, the boosters, the
// first launch and the first level's hint behind them.
void BalanceCommand::PrepareSave(const Job& job) {
    std::filesystem::create_directories(job.folder);
    SaveStore store(job.folder);
    store.Save("lvlNumber", job.level);
    // Number and index part ways once the rotation repeats: with ten levels, level 12 is stored as
    // number 12 and index 6.
    store.Save("indexLvl", LevelIndex(job.level));
    store.Save("indexSkin", job.skin);
    store.Save("isFirstLoad", true);
    store.Save("isCompleted", true);
    for (const char* key : {"timeBoostRocket", "timeBoostMine", "timeBoostBlades"}) store.Save(key, job.boosterTime);
}

// The child plays one level headless and stops at the time limit if no verdict comes sooner. With
// seed 5, run 3 uses seed 8 on every level, so levels are compared under the same seeds. The
// unsigned sum wraps from 4294967295 to 0 and so stays within what the child's --seed accepts.
std::vector<std::string> BalanceCommand::ChildArguments(const Options& options, const Job& job) {
    // Each run its own seed; the same for a run's number on every level.
    std::vector<std::string> arguments = {"monowheel", "--headless", "--autoplay-levels", "1", "--scene", "2",
                                          "--seconds", std::to_string(options.seconds), "--seed",
                                          std::to_string(options.seed + static_cast<uint32_t>(job.run)), "--save-dir",
                                          job.folder, "--report", job.folder + "/report.json"};
    if (!options.assetDir.empty()) {
        arguments.push_back("--assets");
        arguments.push_back(options.assetDir);
    }
    return arguments;
}

// Keeps up to `jobsAtOnce` children alive and refills the free places after each one that ends.
// Children end in any order, so each result is stored at its job's index, and the table is filled
// only at the end, in planned order.
void BalanceCommand::RunAll(const Options& options, std::vector<Job>& jobs, BalanceTable& table, std::ostream& err) {
    // hardware_concurrency may return 0 when the count is unknown; at least one child must run or
    // the loop would never advance.
    size_t jobsAtOnce = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::map<pid_t, size_t> running;
    std::vector<BalanceTable::Run> results(jobs.size());
    size_t next = 0, done = 0;
    while (done < jobs.size()) {
        while (next < jobs.size() && running.size() < jobsAtOnce) {
            PrepareSave(jobs[next]);
            pid_t pid = Spawn(ChildArguments(options, jobs[next]));
            // A child that could not be started counts as done at once, or the outer loop would
            // wait for it forever.
            if (pid < 0) {
                results[next].cause = "error";
                ++done;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // Nothing runs here only if the last starts all failed; waiting would then have no child
        // to wait for.
        if (running.empty()) continue;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        // An interrupted wait returns -1, which is no key of the map, so the loop simply waits
        // again.
        auto it = running.find(pid);
        if (it == running.end()) continue;
        size_t job = it->second;
        running.erase(it);
        // A child that crashed or returned another code may have left a partial report, so its
        // file is not read and the null value marks the run as an error.
        bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        results[job] = BalanceTable::FromReport(exited ? ReadReport(jobs[job].folder + "/report.json") : nlohmann::json());
        ++done;
        err << "\rbalance: " << done << "/" << jobs.size() << " runs" << std::flush;
    }
    err << '\n';
    for (size_t i = 0; i < jobs.size(); ++i) table.Add(jobs[i].level, jobs[i].skin, results[i]);
}

// Returns 2 for bad options or bad progress data and 1 when no scratch folder can be made. Runs
// that fail do not change the exit code; they appear in the table as losses with the cause
// "error". Progress goes to `err`, so `out` holds nothing but the table or the JSON.
int BalanceCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto error = Parse(args, options)) {
        err << "error: balance: " << *error << '\n' << kUsage << '\n';
        return 2;
    }
    EngineConfig config;
    config.assetDir = options.assetDir;
    Engine engine(config);
    const PlayerProgress* progress = LoadProgress(engine, err);
    if (!progress) return 2;
    std::string scratch = MakeScratch();
    if (scratch.empty()) {
        err << "error: balance: no scratch folder could be made for the runs\n";
        return 1;
    }
    std::vector<Job> jobs = PlanJobs(options, progress, scratch);
    BalanceTable table;
    RunAll(options, jobs, table, err);
    // The reports have all been read into the table by now, so the folders are no longer needed.
    std::filesystem::remove_all(scratch);
    if (options.json) {
        nlohmann::json result = {{"seed", options.seed}, {"runs", options.runs}, {"levels", table.Json()}};
        out << result.dump(2) << '\n';
    } else {
        table.Print(out);
    }
    return 0;
}

}  // namespace mw
