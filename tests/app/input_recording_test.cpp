// The recording file: what is written reads back the same, and a damaged file names its line.
#include <gtest/gtest.h>

#include "app/input_recording.h"

namespace mw {
namespace {

std::string Recording(const std::string& body) {
    return InputRecording::HeaderLine() + "\nseed 7\nscene 2\n" + body;
}

TEST(InputRecordingTest, WrittenLinesReadBackAsTheSameFramesAndEvents) {
    using Kind = InputEvent::Kind;
    // The test asks for this very double back. Six decimals would write it as 0.017000 and lose
    // the last digits, and a replay would then step by a different time.
    const double uneven = 0.016999999999999999 + 1e-12;  // a measured frame, not a round number
    // The values are picked to expose rounding: with six decimals 3e-7 would become 0.000000 and
    // 1/3 a neighbouring float. Id 12 and the negative coordinate check two digits and a sign.
    const std::vector<InputEvent> events = {
        InputEvent::Pointer(Kind::MouseDown, 0, Vector2(270.25f, 479.123456f)),
        InputEvent::Pointer(Kind::MouseMove, 0, Vector2(1.0f / 3.0f, 900.0f)),
        InputEvent::Pointer(Kind::TouchMove, 12, Vector2(-4.5f, 3e-7f)),
        InputEvent::Key(Kind::KeyDown, KeyCode::LeftArrow),
        InputEvent::Tilt(Vector3(0.1f, -0.5f, -1.0f)),
    };
    std::string body = "command log \"two words\"\n" + InputRecording::FrameLine(uneven) + "\n";
    for (const InputEvent& event : events) body += InputRecording::EventLine(event) + "\n";
    // A raw newline would split the line in two and '%' is the mark of the escape itself, so both
    // must be written as %XX; the quote, the DEL byte and the two bytes of é go along. 'end 1' has
    // to match the single frame line above.
    body += InputRecording::TextLine("a \"%\x7f\xc3\xa9\n") + "\nquit\nend 1\n";

    InputRecording read = InputRecording::Parse(Recording(body), "r.txt");

    EXPECT_EQ(read.seed, 7u);
    EXPECT_EQ(read.scene, 2);
    ASSERT_EQ(read.frames.size(), 1u);
    const InputRecording::Frame& frame = read.frames[0];
    // The command is the rest of its line, with its inner quotes kept.
    EXPECT_EQ(frame.commandsBefore, std::vector<std::string>{"log \"two words\""});
    EXPECT_EQ(frame.seconds, uneven);
    EXPECT_EQ(frame.text, "a \"%\x7f\xc3\xa9\n");
    EXPECT_TRUE(frame.quit);
    ASSERT_EQ(frame.events.size(), events.size());
    // All these fields are compared for every kind, so one that a kind does not use must also come
    // back at its default. The size check above keeps the index in range.
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(frame.events[i].kind, events[i].kind) << i;
        EXPECT_EQ(frame.events[i].id, events[i].id) << i;
        EXPECT_EQ(frame.events[i].position.x, events[i].position.x) << i;
        EXPECT_EQ(frame.events[i].position.y, events[i].position.y) << i;
        EXPECT_EQ(frame.events[i].key, events[i].key) << i;
        EXPECT_EQ(frame.events[i].acceleration.z, events[i].acceleration.z) << i;
    }
}

TEST(InputRecordingTest, CommandsBelongToTheFrameAfterThemAndEventsToTheFrameBefore) {
    // 'win' stands ahead of the 0.02 frame and goes to frame 0, while 'key down A' follows that
    // frame line and joins the same frame; 'lose' and 'key up A' fall to frame 1 in the same way.
    InputRecording read = InputRecording::Parse(
        Recording("command win\nframe 0.02\nkey down A\ncommand lose\nframe 0.03\nkey up A\nend 2\n"), "r.txt");
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].commandsBefore, std::vector<std::string>{"win"});
    EXPECT_EQ(read.frames[1].commandsBefore, std::vector<std::string>{"lose"});
    EXPECT_EQ(read.frames[0].events.at(0).kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(read.frames[1].events.at(0).kind, InputEvent::Kind::KeyUp);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The message starts with the line number.
struct BrokenCase {
    const char* name;
    std::string text;
    std::string message;  // the whole message, after "r.txt:"
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenRecordingTest : public ::testing::TestWithParam<BrokenCase> {};

// FAIL() returns from the test instead of throwing, so the handler below cannot swallow it. An
// exception of another type also fails the case.
TEST_P(BrokenRecordingTest, IsRefusedNamingTheFileAndLine) {
    try {
        InputRecording::Parse(GetParam().text, "r.txt");
        FAIL() << "accepted";
    } catch (const InputRecording::Error& e) {
        EXPECT_EQ(std::string(e.what()), "r.txt:" + GetParam().message);
    }
}

const std::string kHead = "monowheel-recording 1\nseed 0\nscene 2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecordingTest,
    ::testing::Values(
        BrokenCase{"Empty", "", "1: not a recording: the file is empty"},
        BrokenCase{"NotARecording", "0.5 touch down 1 2\n",
                   "1: not a recording: the first line must be 'monowheel-recording VERSION'"},
        BrokenCase{"LaterVersion", "monowheel-recording 2\n",
                   "1: recording version 2 is not known (this game reads version 1)"},
        BrokenCase{"CutShort", kHead + "frame 0.016\ntouch down 0 1 2\n",
                   "5: the recording stops without its 'end' line (cut short?)"},
        BrokenCase{"CutInsideALine", kHead + "frame 0.016\ntouch do", "5: expected 'touch down|up|move ID X Y'"},
        BrokenCase{"WrongFrameCount", kHead + "frame 0.016\nend 2\n", "5: 'end' counts 2 frames, the recording holds 1"},
        BrokenCase{"LineAfterEnd", kHead + "frame 0.016\nend 1\nframe 0.016\n", "6: a line after the 'end' line"},
        BrokenCase{"EventBeforeAFrame", kHead + "key down A\n", "4: key before the first frame"},
        BrokenCase{"NegativeFrame", kHead + "frame -0.01\n", "4: not a frame length in seconds: '-0.01'"},
        BrokenCase{"NanPosition", kHead + "frame 0.01\nmouse move nan 3\n", "5: not a number: 'nan'"},
        BrokenCase{"UnknownKey", kHead + "frame 0.01\nkey down Hyper\n", "5: unknown key 'Hyper'"},
        BrokenCase{"BadEscape", kHead + "frame 0.01\ntext ab%4\n", "5: expected 'text ESCAPED' (bytes as %XX)"},
        BrokenCase{"SeedAfterAFrame", kHead + "frame 0.01\nseed 3\n", "5: 'seed' after the first frame"},
        BrokenCase{"FractionalScene", "monowheel-recording 1\nscene 1.5\n",
                   "2: not a whole number from 0 to 1000000: '1.5'"},
        BrokenCase{"ShortStoreEntry", kHead + "store money int\n", "4: expected 'store KEY TYPE VALUE'"},
        BrokenCase{"StoreAfterAFrame", kHead + "frame 0.01\nstore a int 1\n", "5: 'store' after the first frame"},
        BrokenCase{"UnknownLine", kHead + "frame 0.01\njump 3\n", "5: unknown line 'jump 3'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mw
