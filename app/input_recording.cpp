/*
 * Turns a recording into text lines and back. Load hands the file's bytes to Parse, which feeds
 * LineParser one line at a time and puts the name and line number in front of its errors. The
 * parser expects the header first, then settings and store entries, then commands and frames, and
 * an 'end' line last. Commands wait for the next frame line, while input and quit go to the latest
 * frame. The line builders at the bottom write what the parser reads, so a change to one side
 * needs the same change on the other.
 */
#include "app/input_recording.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/core/console.h"

namespace mw {
namespace {

using Kind = InputEvent::Kind;
using Words = std::vector<std::string>;

// The shortest text that reads back as the same number.
template <class T>
std::string Exact(T value) {
    // Ample room: the shortest form of a double takes at most 24 characters.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> ReadExact(const std::string& text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1.5x" is refused because reading stops at the x.
    // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Escaped text has to come back from the tokenizer as one word, hence the space, control
// characters and quote; '%' is the escape sign itself. Bytes from 0x80 up pass unchanged, so UTF-8
// stays readable.
bool Escaped(unsigned char c) { return c <= ' ' || c == '%' || c == '"' || c == 0x7f; }

std::string Escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (!Escaped(c)) {
            out += static_cast<char>(c);
            continue;
        }
        // High four bits first, then the low four: a space (0x20) becomes %20 and '%' itself %25.
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must exist and be hexadecimal: "%4" at the end fails the length test, and
        // "%4G" stops from_chars one character early. In "%41" the end pointer is the string's
        // terminator, which may be addressed.
        if (i + 2 >= text.size() || std::from_chars(&text[i + 1], &text[i + 3], value, 16).ptr != &text[i + 3])
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Reads one line of the file into the recording; throws a message without the place.
class LineParser {
public:
    // Keeps a reference, so the recording must outlive the parser.
    explicit LineParser(InputRecording& recording) : recording_(recording) {}

    void Read(const std::string& line);
    bool ended() const { return ended_; }
    bool sawHeader() const { return sawHeader_; }

private:
    [[noreturn]] static void Fail(const std::string& message) { throw std::runtime_error(message); }
    InputRecording::Frame& CurrentFrame(const std::string& what);
    void ReadHeader(const Words& words);
    void ReadSetting(const Words& words);
    void ReadStoreEntry(const Words& words);
    void ReadEnd(const Words& words);
    void ReadPointer(const Words& words);
    void ReadKey(const Words& words);
    void ReadTilt(const Words& words);
    static float Number(const std::string& text);
    static int Integer(const std::string& text, int low, int high);

    InputRecording& recording_;
    // Commands read since the last frame line; the next frame line takes them.
    std::vector<std::string> pendingCommands_;
    bool sawHeader_ = false;
    bool ended_ = false;
};

float LineParser::Number(const std::string& text) {
    std::optional<float> value = ReadExact<float>(text);
    if (!value) Fail("not a number: '" + text + "'");
    return *value;
}

int LineParser::Integer(const std::string& text, int low, int high) {
    std::optional<int> value = Console::ParseInteger(text, low, high);
    // A point is refused even where ParseInteger gives a value, so "3.0" is never taken for 3.
    if (!value || text.find('.') != std::string::npos) Fail("not a whole number from " + std::to_string(low) + " to " +
                                                           std::to_string(high) + ": '" + text + "'");
    return *value;
}

// The reference points into the frames vector and is good only until the next frame is added;
// callers use it at once.
InputRecording::Frame& LineParser::CurrentFrame(const std::string& what) {
    if (recording_.frames.empty()) Fail(what + " before the first frame");
    return recording_.frames.back();
}

void LineParser::Read(const std::string& line) {
    if (ended_) Fail("a line after the 'end' line");
    // The line must hold a word, since words[0] is read below; Parse skips blank lines before
    // calling.
    Words words = Console::Tokenize(line);
    if (!sawHeader_) return ReadHeader(words);
    const std::string& kind = words[0];
    if (kind == "seed" || kind == "scene") return ReadSetting(words);
    if (kind == "store") return ReadStoreEntry(words);
    if (kind == "command") {
        if (words.size() < 2) Fail("'command' needs a console command");
        // Takes the raw text behind "command" and one separator (7 + 1 characters) instead of
        // joining the words, so the command keeps its own quotes and spacing.
        pendingCommands_.push_back(line.substr(line.find("command") + 8));
        return;
    }
    if (kind == "frame") {
        if (words.size() != 2) Fail("expected 'frame SECONDS'");
        std::optional<double> seconds = ReadExact<double>(words[1]);
        if (!seconds || *seconds < 0.0 || *seconds > 3600.0) Fail("not a frame length in seconds: '" + words[1] + "'");
        // The exchange moves the waiting commands into this frame and leaves the list empty for
        // the next one.
        recording_.frames.push_back({std::exchange(pendingCommands_, {}), *seconds, {}, {}, false});
        return;
    }
    if (kind == "touch" || kind == "mouse") return ReadPointer(words);
    if (kind == "key") return ReadKey(words);
    if (kind == "tilt") return ReadTilt(words);
    if (kind == "text") {
        std::optional<std::string> text = words.size() == 2 ? Unescape(words[1]) : std::nullopt;
        if (!text) Fail("expected 'text ESCAPED' (bytes as %XX)");
        // Several text lines in one frame are joined in order: "ab" and then "c" give "abc".
        CurrentFrame("text").text += *text;
        return;
    }
    if (kind == "quit" && words.size() == 1) {
        CurrentFrame("quit").quit = true;
        return;
    }
    if (kind == "end") return ReadEnd(words);
    Fail("unknown line '" + line + "'");
}

void LineParser::ReadHeader(const Words& words) {
    if (words.size() != 2 || words[0] != InputRecording::kMagic)
        Fail(std::string("not a recording: the first line must be '") + InputRecording::kMagic + " VERSION'");
    // Compared as text, so a version with a leading zero or a sign is refused too.
    if (words[1] != std::to_string(InputRecording::kVersion))
        Fail("recording version " + words[1] + " is not known (this game reads version " +
             std::to_string(InputRecording::kVersion) + ")");
    sawHeader_ = true;
}

void LineParser::ReadSetting(const Words& words) {
    if (!recording_.frames.empty() || !pendingCommands_.empty()) Fail("'" + words[0] + "' after the first frame");
    if (words.size() != 2) Fail("expected '" + words[0] + " NUMBER'");
    if (words[0] == "seed") {
        // Read as a double because seeds go beyond the range of int; a double holds each 32-bit
        // whole number exactly, and the floor test refuses fractions such as 1.5.
        std::optional<double> seed = Console::ParseNumber(words[1], 0, 4294967295.0);
        if (!seed || std::floor(*seed) != *seed) Fail("not a seed from 0 to 4294967295: '" + words[1] + "'");
        recording_.seed = static_cast<uint32_t>(*seed);
    } else {
        recording_.scene = Integer(words[1], 0, 1000000);
    }
}

void LineParser::ReadStoreEntry(const Words& words) {
    if (!recording_.frames.empty() || !pendingCommands_.empty()) Fail("'store' after the first frame");
    if (words.size() != 4) Fail("expected 'store KEY TYPE VALUE'");
    recording_.store.push_back({words[1], words[2], words[3]});
}

void LineParser::ReadEnd(const Words& words) {
    if (words.size() != 2) Fail("expected 'end FRAMES'");
    int count = Integer(words[1], 0, INT32_MAX);
    // A mismatch shows that frame lines were lost or added, even though the file has its closing
    // line.
    if (static_cast<size_t>(count) != recording_.frames.size())
        Fail("'end' counts " + words[1] + " frames, the recording holds " + std::to_string(recording_.frames.size()));
    if (!pendingCommands_.empty()) Fail("commands after the last frame");
    ended_ = true;
}

void LineParser::ReadPointer(const Words& words) {
    const std::string& action = words.size() > 1 ? words[1] : "";
    bool touch = words[0] == "touch";
    bool move = action == "move";
    // Touches and mouse buttons carry an id and take five words; a mouse move has none and takes
    // four. An unknown mouse action also enters this branch and fails there.
    if (touch || !move) {
        if (words.size() != 5 || (action != "down" && action != "up" && action != "move"))
            Fail("expected '" + words[0] + " down|up" + (touch ? "|move" : "") + " ID X Y'");
    } else if (words.size() != 4) {
        Fail("expected 'mouse move X Y'");
    }
    // Touch ids may be any int, mouse buttons are 0 to 2, and a mouse move gets 0.
    int id = touch || !move ? Integer(words[2], touch ? INT32_MIN : 0, touch ? INT32_MAX : 2) : 0;
    // The position is the last two words in either form: "mouse move 10 20" has four words, so x
    // is at index 2; with an id it is at index 3.
    size_t x = words.size() - 2;
    Vector2 position(Number(words[x]), Number(words[x + 1]));
    Kind kind = touch ? (action == "down" ? Kind::TouchDown : action == "up" ? Kind::TouchUp : Kind::TouchMove)
                      : (action == "down" ? Kind::MouseDown : action == "up" ? Kind::MouseUp : Kind::MouseMove);
    CurrentFrame(words[0]).events.push_back(InputEvent::Pointer(kind, id, position));
}

void LineParser::ReadKey(const Words& words) {
    if (words.size() != 3 || (words[1] != "down" && words[1] != "up")) Fail("expected 'key down|up NAME'");
    KeyCode key = KeyCodeFromName(words[2]);
    // None doubles as the answer for an unknown name, so it cannot be recorded as a key itself.
    if (key == KeyCode::None) Fail("unknown key '" + words[2] + "'");
    CurrentFrame("key").events.push_back(InputEvent::Key(words[1] == "down" ? Kind::KeyDown : Kind::KeyUp, key));
}

void LineParser::ReadTilt(const Words& words) {
    if (words.size() != 4) Fail("expected 'tilt X Y Z'");
    Vector3 tilt(Number(words[1]), Number(words[2]), Number(words[3]));
    CurrentFrame("tilt").events.push_back(InputEvent::Tilt(tilt));
}

}  // namespace

InputRecording InputRecording::Load(const std::string& path) {
    std::error_code error;
    // Tested first because on some systems a folder opens like a file and fails only when read.
    // The error_code overload does not throw, and a missing path goes on to the message below.
    if (std::filesystem::is_directory(path, error)) throw Error(path + ": is a folder, not a recording");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputRecording InputRecording::Parse(const std::string& text, const std::string& name) {
    InputRecording recording;
    LineParser parser(recording);
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The file is read in binary mode, so the '\r' of a Windows line ending is still there and
        // is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped after being counted, so error messages keep the file's real line
        // numbers.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        try {
            parser.Read(line);
        } catch (const std::runtime_error& e) {
            throw Error(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Only a file without a single non-blank line gets here without a header, as Read throws on
    // any other first line.
    if (!parser.sawHeader()) throw Error(name + ":1: not a recording: the file is empty");
    if (!parser.ended())
        throw Error(name + ":" + std::to_string(number) + ": the recording stops without its 'end' line (cut short?)");
    return recording;
}

std::string InputRecording::HeaderLine() { return std::string(kMagic) + " " + std::to_string(kVersion); }

std::string InputRecording::FrameLine(double seconds) { return "frame " + Exact(seconds); }

std::string InputRecording::StoreLine(const StoreEntry& entry) {
    // The fields are written unescaped and the reader wants exactly four words, so key, type and
    // value must each be a single word.
    return "store " + entry.key + " " + entry.type + " " + entry.value;
}

std::string InputRecording::TextLine(const std::string& text) { return "text " + Escape(text); }

std::string InputRecording::EventLine(const InputEvent& e) {
    // Exact keeps the coordinates unrounded: touch 1 going down at (10, 20.5) becomes "touch down
    // 1 10 20.5".
    std::string at = Exact(e.position.x) + " " + Exact(e.position.y);
    std::string id = std::to_string(e.id) + " ";
    switch (e.kind) {
        case Kind::TouchDown: return "touch down " + id + at;
        case Kind::TouchMove: return "touch move " + id + at;
        case Kind::TouchUp: return "touch up " + id + at;
        case Kind::MouseDown: return "mouse down " + id + at;
        case Kind::MouseUp: return "mouse up " + id + at;
        case Kind::MouseMove: return "mouse move " + at;
        case Kind::KeyDown: return std::string("key down ") + KeyCodeName(e.key);
        case Kind::KeyUp: return std::string("key up ") + KeyCodeName(e.key);
        case Kind::Acceleration:
            return "tilt " + Exact(e.acceleration.x) + " " + Exact(e.acceleration.y) + " " + Exact(e.acceleration.z);
    }
    // Reached only by a kind that has no case above.
    return {};
}

}  // namespace mw
