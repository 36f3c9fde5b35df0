// Console commands that feed the input queue, as the window does.
#include <optional>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace mw {
namespace {

using Args = std::vector<std::string>;

// Reads args[first..first+count) as numbers into out; the error names the bad one.
std::optional<std::string> ParseNumbers(const Args& args, size_t first, size_t count, float* out) {
    // The caller must have checked that args holds first + count entries. On an error, out may
    // already be partly filled.
    for (size_t i = 0; i < count; ++i) {
        std::optional<double> value = Console::ParseNumber(args[first + i]);
        if (!value) return "not a number: '" + args[first + i] + "'";
        out[i] = static_cast<float>(*value);
    }
    return std::nullopt;
}

// Every form uses finger id 0, so separate commands act on the same finger. A down and an up
// queued before the same input phase still show as Began in one frame and Ended in the next.
CommandResult TouchCommand(const Args& args) {
    const char* usage = "usage: touch down X Y | touch move X Y | touch up";
    if (!Engine::HasCurrent()) return CommandResult::Fail("touch: no engine running");
    if (args.size() == 1 && args[0] == "up") {
        // The empty position does no harm: ApplyTouch doesn't read it for TouchUp, and the touch
        // ends where it last was.
        InputSystem::Get().Enqueue(InputEvent::Pointer(InputEvent::Kind::TouchUp, 0, {}));
        return CommandResult::Ok();
    }
    if (args.size() != 3 || (args[0] != "down" && args[0] != "move")) return CommandResult::Fail(usage);
    float xy[2];
    // Numbers start at args[1], after the word down or move.
    if (auto error = ParseNumbers(args, 1, 2, xy)) return CommandResult::Fail("touch: " + *error);
    auto kind = args[0] == "down" ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchMove;
    InputSystem::Get().Enqueue(InputEvent::Pointer(kind, 0, Vector2(xy[0], xy[1])));
    return CommandResult::Ok();
}

// Queues one half of a key press; the key stays held until a matching up is applied or the
// keyboard is captured.
CommandResult KeyCommand(const Args& args) {
    if (args.size() != 2 || (args[0] != "down" && args[0] != "up"))
        return CommandResult::Fail("usage: key down NAME | key up NAME");
    if (!Engine::HasCurrent()) return CommandResult::Fail("key: no engine running");
    KeyCode key = KeyCodeFromName(args[1]);
    // KeyCode::None marks a name that wasn't recognized. Queued anyway, it would be dropped by
    // ApplyKey without a message.
    if (key == KeyCode::None) return CommandResult::Fail("key: unknown key '" + args[1] + "'");
    InputSystem::Get().Enqueue(InputEvent::Key(args[0] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key));
    return CommandResult::Ok();
}

CommandResult TiltCommand(const Args& args) {
    if (args.size() != 3) return CommandResult::Fail("usage: tilt X Y Z");
    if (!Engine::HasCurrent()) return CommandResult::Fail("tilt: no engine running");
    float xyz[3];
    if (auto error = ParseNumbers(args, 0, 3, xyz)) return CommandResult::Fail("tilt: " + *error);
    // The tilt is a level, not a pulse: it stays in force until another acceleration event
    // replaces it.
    InputSystem::Get().Enqueue(InputEvent::Tilt(Vector3(xyz[0], xyz[1], xyz[2])));
    return CommandResult::Ok();
}

}  // namespace

// The coordinates are absolute pixels, so a drag is a down followed by moves to new positions, not
// offsets.
MW_CONSOLE_COMMAND("touch", "touch down X Y | touch move X Y | touch up: the finger, in pixels from the bottom-left", TouchCommand);
MW_CONSOLE_COMMAND("key", "key down NAME | key up NAME: a keyboard key (LeftArrow, A, Space...)", KeyCommand);
MW_CONSOLE_COMMAND("tilt", "tilt X Y Z: the accelerometer, in g", TiltCommand);

}  // namespace mw
