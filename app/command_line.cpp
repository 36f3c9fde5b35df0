/*
 * Turns the program's words into LaunchOptions or a single error message, without touching files
 * or the engine. Parse has two paths: a first word "save" gathers words for the save subcommand,
 * and anything else goes through the option loop, which checks each value as it is read. Rules
 * between options are tested after the loop, so the order in which they were typed makes no
 * difference. Limits that depend on the loaded data, such as the number of scenes, are left to
 * GameApp::Start.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/core/console.h"

namespace mw {

namespace {

// Accepts a decimal number only if it fills the whole text, and leaves `out` alone otherwise.
// Empty text needs its own test, because strtol would read it as 0 and stop at the end as if all
// were well. errno is cleared first since strtol sets it on overflow but never resets it.
bool ParseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// Works like ParseLong. strtod also reads "inf" and "nan", which would pass through later
// comparisons in odd ways, so they are refused here.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The first option that a replay takes from its recording or does not allow.
std::optional<std::string> ReplayClash(const std::vector<std::string>& args) {
    // Looks through the words as typed, because the parsed options cannot tell an explicit "--seed
    // 0" from the default. When several clash, the first in this list is named, not the first on
    // the command line.
    for (const char* option : {"--record", "--scene", "--seed", "--seconds", "--frames", "--exec", "--script", "--autoplay",
                               "--autoplay-levels"})
        if (std::find(args.begin(), args.end(), option) != args.end()) return option;
    return std::nullopt;
}

}  // namespace

// The text stops at the heading for the console commands and lists none of them, so the caller has
// to print those after it.
std::string CommandLine::Help() {
    return R"(Usage: monowheel [options]
       monowheel save dump|get KEY|set KEY TYPE VALUE|delete KEY|reset [--save-dir DIR]

Plays Monowheel. Without a display, or with --headless, it runs without a window
on a simulated clock (frames of 1/60 s), so the same options give the same run.

Options:
  --headless            run without a window
  --scene N             start in the scene with build index N (0 loading, 1 lobby, 2 level,
                        3 render check page, 4 driving test ground)
  --seconds S           stop after S seconds (headless: of the simulated clock;
                        in a window: of the real clock)
  --frames N            stop after N frames
  --seed N              seed of the random numbers (default 0)
  --save-dir DIR        folder of the save store and settings
                        (default $XDG_DATA_HOME/monowheel or ~/.local/share/monowheel)
  --assets DIR          folder of the game's data (default: the bundled assets)
  --exec "CMD; CMD"     developer-console commands run before the first frame
  --script FILE         lines "SECONDS COMMAND", each run once that many seconds
                        of the clock (unscaled) have passed
  --report FILE         write a JSON report at exit (- for standard output)
  --screenshot FILE     write the last frame to a PNG file
  --audio-out FILE      write what the game plays to a WAV file (instead of the speakers)
  --autoplay            a bot plays through the touches a person makes (in a window too)
  --autoplay-levels N   the bot plays N levels, then the run ends on the last one's result screen
  --record FILE         write the run's input, frame by frame, to a recording
  --replay FILE         play a recording again headless, frame by frame (the seed and the
                        start scene come from it; the save folder must hold no store yet)
  --verbose             also print debug messages
  --help                show this help

In a window: hold the mouse and drag up to ride, let go to shoot; arrows or WASD
ride too; Escape or P pauses; close the window to quit. The ` key opens a one-line
console for the commands below (Return runs a line, Escape closes it).

Console commands (--exec, --script, and the window's console):
)";
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    LaunchOptions& o = result.options;
    // The options read before the bad one stay in the result, so a caller must look at `ok` before
    // using them.
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };
    size_t i = 0;
    // Only the first word selects this path. --save-dir may stand anywhere among the rest, and
    // every other word is passed on unchecked, "save" included: "save get KEY --save-dir DIR"
    // gives the subcommand words save, get, KEY.
    if (!args.empty() && args[0] == "save") {
        while (i < args.size()) {
            if (args[i] == "--save-dir") {
                if (i + 1 >= args.size()) return fail("--save-dir needs a folder");
                o.saveDir = args[i + 1];
                i += 2;
            } else {
                o.subcommand.push_back(args[i++]);
            }
        }
        return result;
    }
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word and moves `i` onto it, so the loop goes on after the value. The word
        // is taken whatever it looks like, which lets "--report -" name standard output and lets
        // "--frames -5" reach the range check and its clearer message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--scene") {
            long n;
            if (!value(v)) return fail("--scene needs a build index");
            // The upper limit only keeps the cast to int exact. Whether the scene exists is
            // checked in GameApp::Start, once the build list is loaded.
            if (!ParseLong(v, n) || n < 0 || n > 1000000) return fail("--scene " + v + ": not a scene build index");
            o.scene = static_cast<int>(n);
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!ParseDouble(v, s) || s <= 0.0) return fail("--seconds " + v + ": must be a positive number of seconds");
            o.seconds = s;
        } else if (arg == "--frames") {
            long n;
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!ParseLong(v, n) || n <= 0) return fail("--frames " + v + ": must be a positive whole number");
            o.frames = n;
        } else if (arg == "--seed") {
            long n;
            if (!value(v)) return fail("--seed needs a number");
            // The upper limit is the largest uint32_t, so the cast below keeps the value.
            if (!ParseLong(v, n) || n < 0 || n > 4294967295L) return fail("--seed " + v + ": must be 0 to 4294967295");
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--save-dir") {
            // The value goes straight into the option and is tested there, so an empty word is
            // refused like a missing one. Given twice, the option keeps the later folder.
            if (!value(o.saveDir) || o.saveDir.empty()) return fail("--save-dir needs a folder");
        } else if (arg == "--assets") {
            if (!value(o.assetDir) || o.assetDir.empty()) return fail("--assets needs a folder");
        } else if (arg == "--exec") {
            if (!value(v)) return fail("--exec needs console commands");
            // One --exec may hold several commands, and a repeated --exec adds to the list instead
            // of replacing it.
            for (const std::string& command : Console::SplitCommands(v)) o.exec.push_back(command);
        } else if (arg == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (arg == "--report") {
            if (!value(o.reportFile) || o.reportFile.empty()) return fail("--report needs a file or -");
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty()) return fail("--screenshot needs a file");
        } else if (arg == "--audio-out") {
            if (!value(o.audioOutFile) || o.audioOutFile.empty()) return fail("--audio-out needs a file");
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--autoplay-levels") {
            long n;
            if (!value(v)) return fail("--autoplay-levels needs a number of levels");
            if (!ParseLong(v, n) || n <= 0 || n > 1000000) return fail("--autoplay-levels " + v + ": must be a positive whole number");
            // A number of levels turns the bot on by itself; --autoplay is not needed as well.
            o.autoplay = true;
            o.autoplayLevels = static_cast<int>(n);
        } else if (arg == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
        } else if (arg == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return fail("--replay needs a recording");
        } else {
            return fail("unknown option '" + arg + "' (see --help)");
        }
    }
    // Both options would set the same frame limit in a headless run, so only one may be given.
    if (o.seconds && o.frames) return fail("--seconds and --frames exclude each other");
    if (!o.replayFile.empty()) {
        // A recording brings its own seed, start scene, input and commands, so any option that
        // would supply these is refused.
        if (auto clash = ReplayClash(args)) return fail("--replay plays the recording as it was: " + *clash + " cannot change it");
        // A replay steps through the recorded frame lengths instead of following a real clock, so
        // it needs no window.
        o.headless = true;
    }
    return result;
}

}  // namespace mw
