// A run recorded with --record and played again with --replay: the same report, store and last frame.
#include <gtest/gtest.h>


#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/run_helper.h"
#include "tests/app/window_script.h"
#include "tests/support/virtual_display.h"

namespace mw {
namespace {

using test::ReadFile;

// The report without what tells of the machine rather than the run: the wall clock, the navigation
// build's milliseconds, the sound output (a window's device, a replay's loopback mix) and the frames
// drawn (a window draws every one, a headless run those whose image is asked for).
nlohmann::json PlayedReport(const std::string& path) {
    // With exceptions turned off, a missing or broken report parses to a discarded value. It is
    // returned at once, because erasing a key from it would throw.
    nlohmann::json report = nlohmann::json::parse(ReadFile(path), nullptr, false);
    if (report.is_discarded()) return report;
    report.erase("wall_time");
    report.erase("frames_drawn");
    // The check comes first because indexing a missing key would insert a null, and erasing from a
    // null throws.
    if (report.contains("nav")) report["nav"].erase("milliseconds");
    if (report.contains("sound")) {
        report["sound"].erase("output");
        report["sound"].erase("device");
    }
    return report;
}

// Reads the store through the game's own command and compares it as text. The exit code is dropped
// here, so a caller has to check that the dump is not empty.
std::string StoreDump(const std::string& saveDir) {
    return test::RunGame("save dump --save-dir '" + saveDir + "'").out;
}

// Replays the recording headless into a fresh save folder; the report, store and screenshot land in dir.
test::RunResult Replay(const std::string& recording, const std::string& dir) {
    // The file names are the ones ExpectSameRun reads. Use a folder for one replay only: a second
    // would find the store of the first in replay-save and be refused.
    return test::RunGame("--replay '" + recording + "' --save-dir '" + dir + "/replay-save' --report '" + dir +
                         "/replay.json' --screenshot '" + dir + "/replay.png'");
}

// Call it after both runs have ended: the recorded one must have left recorded.json and
// recorded.png in dir, and Replay() its own files beside them. A failed assertion returns from
// this helper only, and the calling test goes on.
void ExpectSameRun(const std::string& dir, const std::string& recordedSave) {
    nlohmann::json recorded = PlayedReport(dir + "/recorded.json"), replayed = PlayedReport(dir + "/replay.json");
    ASSERT_FALSE(recorded.is_discarded() || replayed.is_discarded());
    EXPECT_EQ(replayed, recorded) << "recorded:\n" << recorded.dump(2) << "\nreplayed:\n" << replayed.dump(2);
    std::string store = StoreDump(recordedSave);
    // Two failed dumps would both be empty and so compare equal; this rules that out.
    EXPECT_NE(store, "");
    EXPECT_EQ(StoreDump(dir + "/replay-save"), store);
    std::string shot = ReadFile(dir + "/recorded.png");
    EXPECT_FALSE(shot.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print the bytes of both images.
    EXPECT_TRUE(ReadFile(dir + "/replay.png") == shot) << "the last frames differ";
}

TEST(RecordReplayTest, AHeadlessRunWithScriptAndExecReplaysToTheSameReportStoreAndLastFrame) {
    std::string dir = test::MakeTempDir("record-headless");
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the game starts.
    std::ofstream(dir + "/ride.txt") << "0.5 touch down 270 300\n0.8 touch move 280 500\n2.5 touch up\n3 money 9\n";
    test::RunResult recorded = test::RunGame(
        "--headless --scene 2 --seed 5 --seconds 4 --exec 'skin 2' --script '" + dir + "/ride.txt' --save-dir '" + dir +
        "/save' --record '" + dir + "/run.rec' --report '" + dir + "/recorded.json' --screenshot '" + dir +
        "/recorded.png'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    test::RunResult replayed = Replay(dir + "/run.rec", dir);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    ExpectSameRun(dir, dir + "/save");
    // Equal reports alone would also pass if both runs had ignored the options or stopped early.
    // Hence the seed, the skin from --exec and nearly the whole 4 seconds are checked by value.
    nlohmann::json report = PlayedReport(dir + "/replay.json");
    EXPECT_EQ(report["seed"], 5);
    EXPECT_EQ(report["skin"], 2);
    EXPECT_GT(report["game_time"].get<double>(), 3.9);
}

// The game in a window on Xvfb: a held drag up rides, the release stops, the console adds money, and
// closing the window ends the run. Each step waits for frames (the script logs "frame" every 0.1 s).
TEST(RecordReplayTest, AWindowRunReplaysHeadlessToTheSameReportStoreAndLastFrame) {
    if (!test::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    test::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    std::string dir = test::MakeTempDir("record-window");
    // The press lands at two thirds of the height, and each of the six moves goes 12 pixels
    // further up and 1 to the right, 72 and 6 in the end. The first backquote opens the console
    // and the second closes it again. 'wait' comes last, so the script ends with the game's own
    // exit status.
    test::WindowRun run = test::RunGameInWindow(
        display, dir,
        "--scene 2 --save-dir '" + dir + "/save' --record '" + dir + "/run.rec' --report '" + dir +
            "/recorded.json' --screenshot '" + dir + "/recorded.png'",
        "xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 2 / 3)) mousedown 1\n"
        "next 3 'after the press'\n"
        "for k in 1 2 3 4 5 6; do xdotool mousemove $((X + WIDTH / 2 + k)) $((Y + HEIGHT * 2 / 3 - 12 * k)); after $(frames); done\n"
        "next 9 'while riding'\n"
        "xdotool mouseup 1; next 4 'after the release'\n"
        "xdotool type '`money 7'; xdotool key Return; xdotool type '`'; next 2 'after typing'\n"
        "kill -TERM $game; wait $game\n");
    ASSERT_TRUE(run.passed) << run.script << "\ngame log:\n" << run.log;
    std::string recording = ReadFile(dir + "/run.rec");
    // One line for each kind of input the script makes. The pointer lines are matched up to the
    // id, without their coordinates, and 'text m' is the first letter of the typed command, alone
    // in its frame. Without these checks, a recording that missed the input could go unnoticed.
    for (const char* line : {"\nmouse down 0 ", "\nmouse up 0 ", "\ntext m\n", "\nkey down Return\n", "\nquit\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " not in the recording";

    test::RunResult replayed = Replay(dir + "/run.rec", dir);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    ExpectSameRun(dir, dir + "/save");
    nlohmann::json report = PlayedReport(dir + "/replay.json");
    EXPECT_EQ(report["errors"], 0) << run.log;
    EXPECT_GE(report["money"].get<int>(), 7) << "the console line typed in the window";
}

// A person's saved game travels in the recording: the replay starts from the same store.
TEST(RecordReplayTest, ARunFromASavedGameReplaysFromTheStoreItStartedWith) {
    std::string dir = test::MakeTempDir("record-saved");
    // Each entry is set by a run of its own on the same folder, so the store is filled before the
    // recorded run opens it. The list has no spaces and thus stays one shell word.
    for (const char* entry : {"lvlNumber int 4", "indexLvl int 3", "indexSkin int 2", "isFirstLoad bool true",
                              "ammountMoney int 275", "lvlsNumbers list 1,2,3,4,5", "progressValue float 0.54"})
        ASSERT_EQ(test::RunGame(std::string("save set ") + entry + " --save-dir '" + dir + "/save'").exitCode, 0) << entry;
    std::ofstream(dir + "/ride.txt") << "1 touch down 145 165\n1.2 touch up\n";  // BUY
    test::RunResult recorded = test::RunGame("--headless --scene 0 --seconds 6 --script '" + dir + "/ride.txt' --save-dir '" +
                                             dir + "/save' --record '" + dir + "/run.rec' --report '" + dir +
                                             "/recorded.json' --screenshot '" + dir + "/recorded.png'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The store's entries are written into the recording as 'store KEY TYPE VALUE' lines. Replay()
    // starts with a new folder, so these lines are its only source for the saved game.
    EXPECT_NE(ReadFile(dir + "/run.rec").find("\nstore lvlNumber int 4\n"), std::string::npos);
    test::RunResult replayed = Replay(dir + "/run.rec", dir);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    ExpectSameRun(dir, dir + "/save");
    nlohmann::json report = PlayedReport(dir + "/replay.json");
    EXPECT_EQ(report["scene_name"], "Lobby") << "a saved game goes to the lobby, a first launch to the level";
    EXPECT_EQ(report["skin"], 2);
}

TEST(RecordReplayTest, ABrokenRecordingEndsTheReplayWithOneMessageNamingFileAndLine) {
    std::string dir = test::MakeTempDir("replay-broken");
    std::ofstream(dir + "/cut.rec") << "monowheel-recording 1\nseed 0\nscene 2\nframe 0.0166\ntouch down 0 27";
    test::RunResult run = test::RunGame("--replay '" + dir + "/cut.rec' --save-dir '" + dir + "/save'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "error: --replay " + dir + "/cut.rec:5: expected 'touch down|up|move ID X Y'\n");
}

TEST(RecordReplayTest, ARecordedStoreEntryThatCannotBeSetEndsTheReplay) {
    std::string dir = test::MakeTempDir("replay-bad-entry");
    // The line has the right shape, key, type and value, but 'lots' is no int. The refusal
    // therefore names the entry and not a line number.
    std::ofstream(dir + "/bad.rec") << "monowheel-recording 1\nseed 0\nscene 2\nstore money int lots\nframe 0.02\nend 1\n";
    test::RunResult run = test::RunGame("--replay '" + dir + "/bad.rec' --save-dir '" + dir + "/save'");
    EXPECT_EQ(run.exitCode, 2);
    // A search from position 0 that returns 0 means the text starts with this message; what
    // follows it is left open.
    EXPECT_EQ(run.err.rfind("error: --replay " + dir + "/bad.rec: the recorded store entry 'money' cannot be set", 0), 0u)
        << run.err;
}

TEST(RecordReplayTest, AReplayNeverPlaysOverASavedGame) {
    std::string dir = test::MakeTempDir("replay-store");
    test::RunResult recorded =
        test::RunGame("--headless --scene 2 --frames 3 --save-dir '" + dir + "/save' --record '" + dir + "/run.rec'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The recorded run has already left a store in this folder. The amount is put in afterwards,
    // so the last check can tell an untouched store from one the replay has written to.
    ASSERT_EQ(test::RunGame("save set money int 1234 --save-dir '" + dir + "/save'").exitCode, 0);
    test::RunResult run = test::RunGame("--replay '" + dir + "/run.rec' --save-dir '" + dir + "/save'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("already holds a save store"), std::string::npos) << run.err;
    EXPECT_EQ(test::RunGame("save get money --save-dir '" + dir + "/save'").out, "1234\n");
}

TEST(RecordReplayTest, AReplayRefusesOptionsThatWouldChangeTheRun) {
    // The test writes no any.rec, so the refusal has to come from the options and not from the
    // content of a recording. Each option is tried alone, so one that slips through is named.
    for (const char* option : {"--seed 3", "--scene 1", "--frames 9", "--exec quit", "--record x.rec"}) {
        test::RunResult run = test::RunGame(std::string("--replay any.rec ") + option);
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.err.find("--replay plays the recording as it was"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace mw
