/*
 * Most of these tests start the game headless through RunGame and judge it from outside, by its
 * exit code, its error output and the JSON report it prints at the end. Report wraps the
 * successful runs, while tests of refused input call RunGame themselves and look for the message.
 * Tests that damage data work on a temporary folder, so the bundled assets stay as they are. The
 * last two tests skip the executable and call the script and option parsers directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/input_script.h"
#include "tests/app/run_helper.h"

namespace mw {
namespace {

using test::RunGame;

// "--report -" sends the report to standard output, where it is parsed. The exit code is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value; if a failed run
// printed no JSON, parse throws and the test fails there.
nlohmann::json Report(const std::string& arguments) {
    test::RunResult run = RunGame("--headless --report - " + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

// Ten seconds at 60 frames a second are 600 frames, and 500 fixed steps mean 0.02 s each. Steps
// and game time may be off by one step, the frame count may not.
TEST(Executable, TenSecondsGiveSixHundredFramesAndFiveHundredSteps) {
    nlohmann::json report = Report("--seconds 10");
    EXPECT_EQ(report["frames"], 600);
    EXPECT_NEAR(report["fixed_steps"].get<double>(), 500, 1);
    EXPECT_NEAR(report["game_time"].get<double>(), 10.0, 0.02);
    EXPECT_EQ(report["errors"], 0);
    for (const char* field : {"wall_time", "scene", "time_scale"}) EXPECT_TRUE(report.contains(field)) << field;
}

// The frames still cover 10 s, but game time advances by half: 5 s, or 250 steps of 0.02 s.
TEST(Executable, HalfTimeScaleHalvesStepsAndGameTime) {
    nlohmann::json report = Report("--seconds 10 --exec \"timescale 0.5\"");
    EXPECT_NEAR(report["fixed_steps"].get<double>(), 250, 1);
    EXPECT_NEAR(report["game_time"].get<double>(), 5.0, 0.02);
    EXPECT_EQ(report["time_scale"], 0.5);
}

TEST(Executable, IdenticalRunsGiveIdenticalReportsButForWallTime) {
    nlohmann::json a = Report("--seconds 3 --seed 7");
    nlohmann::json b = Report("--seconds 3 --seed 7");
    // The loop takes pointers so that erase changes the two reports themselves and not copies. The
    // rest has to match exactly, so a new wall-clock field in the report has to be erased here
    // too.
    for (nlohmann::json* report : {&a, &b}) {  // the wall-clock measures
        report->erase("wall_time");
        if (report->contains("nav")) (*report)["nav"].erase("milliseconds");
    }
    EXPECT_EQ(a, b);
}

TEST(Executable, BadValuesEndWithOneClearMessage) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each message is sought as a part of the error output. "/" serves twice as a path that exists
    // but is unsuitable: a folder without project.json, and a folder where a script file is
    // expected.
    const Case cases[] = {
        {"--scene 7", "--scene 7"},
        {"--seconds -1", "--seconds -1"},
        {"--frames 0", "--frames 0"},
        {"--exec \"nosuchcommand 1\"", "unknown console command 'nosuchcommand'"},
        {"--exec \"timescale fast\"", "timescale fast"},
        {"--exec \"framerate 0\"", "framerate 0"},
        {"--unknown", "'--unknown'"},
        {"--assets /nonexistent", "--assets /nonexistent: no such folder"},
        {"--assets /", "--assets /: not the game's data (it has no project.json)"},
        {"--script /", "--script: /: is a folder, not a script"},
    };
    for (const Case& c : cases) {
        test::RunResult run = RunGame(std::string("--headless --seconds 1 ") + c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        // A sanitizer abort would also give a nonzero exit code, so its report is ruled out
        // separately.
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
}

// The doubled comma stands on the third line of the written text, which is the line the message
// has to name.
TEST(Executable, MalformedSceneFileNamesTheFileAndThePlace) {
    std::string dir = test::MakeTempDir("badscene");
    std::filesystem::create_directories(dir + "/scenes");
    // Without project.json the folder would be refused as not the game's data before any scene was
    // read.
    std::filesystem::copy_file(std::string(MW_TEST_ASSET_DIR) + "/project.json", dir + "/project.json");
    std::ofstream(dir + "/scenes/Loading.json") << "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}\n";
    test::RunResult run = RunGame("--headless --seconds 1 --assets " + dir);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Loading.json: line 3, column"), std::string::npos) << run.err;
    std::filesystem::remove_all(dir);
}

// Error lines of a run's standard error.
std::vector<std::string> Errors(const std::string& err) {
    std::vector<std::string> errors;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        // Only lines that start with "error: " count; the same words later in a line do not.
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    }
    return errors;
}

// The damage is in a level's data, which the three launch paths have to meet and report alike,
// whichever scene they start in.
TEST(Executable, ADamagedFileEndsEveryLaunchPathWithTheSameOneMessage) {
    std::string dir = test::MakeTempDir("damaged");
    std::filesystem::copy(MW_TEST_ASSET_DIR, dir + "/assets", std::filesystem::copy_options::recursive);
    std::string level = dir + "/assets/data/levels/Level1.json";
    // The file is parsed and written back, so it stays valid JSON and only the type of enemyCount
    // is wrong.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(level));
    settings["enemyCount"] = "five";
    std::ofstream(level) << settings.dump(2);
    const std::string expected = "error: " + level + ": field 'enemyCount': expected an integer, got \"five\"";
    for (const char* start : {"", "--scene 2", "--scene 1"}) {
        test::RunResult run = RunGame(std::string("--headless --seconds 2 --assets ") + dir + "/assets " + start);
        EXPECT_NE(run.exitCode, 0) << start;
        // Comparing the whole list catches a missing message, a different one and a second one.
        EXPECT_EQ(Errors(run.err), std::vector<std::string>{expected}) << start << ": " << run.err;
    }
}

// Game time is 0.5 s at full speed plus 1.5 s at half speed, 1.25 s in all. If the script went by
// game time, quit would come only after 3.5 unscaled seconds. It also ends the run well before the
// 10 s asked for.
TEST(Executable, ScriptRunsCommandsAtTheirUnscaledTime) {
    std::string dir = test::MakeTempDir("script");
    std::ofstream(dir + "/s.txt") << "# slow down, then quit\n0.5 timescale 0.5\n2 quit\n";
    nlohmann::json report = Report("--seconds 10 --script " + dir + "/s.txt");
    EXPECT_NEAR(report["unscaled_time"].get<double>(), 2.0, 0.02);
    EXPECT_NEAR(report["game_time"].get<double>(), 0.5 + 0.75, 0.02);
    std::filesystem::remove_all(dir);
}

TEST(InputScript, MalformedLineNamesFileAndLine) {
    EXPECT_THROW(
        {
            try {
                InputScript::Parse("1 win\nsoon lose\n", "s.txt");
            } catch (const std::runtime_error& e) {
                // EXPECT_THROW checks only the type, so the message is checked here and the
                // exception thrown on for it.
                EXPECT_NE(std::string(e.what()).find("s.txt:2"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    // The lines are out of time order with a blank one between. TakeDue includes commands due
    // exactly at the given time, orders them by time and keeps file order for equal times, hence a
    // before c. It also removes them: at 1.5 nothing is left to take, and at 2.0 only b.
    InputScript script = InputScript::Parse("2 b\n1 a\n\n1 c\n", "s");
    auto due = script.TakeDue(1.0);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].command, "a");
    EXPECT_EQ(due[1].command, "c");
    EXPECT_TRUE(script.TakeDue(1.5).empty());
    EXPECT_EQ(script.TakeDue(2.0).size(), 1u);
}

// The --save-dir pair is taken out into its own option; the other words stay in order as text,
// "save" itself included.
TEST(CommandLine, SaveSubcommandKeepsItsArguments) {
    auto parsed = CommandLine::Parse({"save", "set", "lvlNumber", "int", "7", "--save-dir", "/tmp/x"});
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.options.saveDir, "/tmp/x");
    EXPECT_EQ(parsed.options.subcommand, (std::vector<std::string>{"save", "set", "lvlNumber", "int", "7"}));
}

}  // namespace
}  // namespace mw
