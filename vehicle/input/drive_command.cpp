// Console command that opens the driving test scene.
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"

namespace mw {
namespace {

// Must match a scene name in the build list exactly, since DriveCommand looks the scene up by this
// text.
constexpr const char* kDriveScene = "DriveTest";

CommandResult DriveCommand(const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("usage: drive");
    // Engine::Current is used just below, so the command ends here with a message when no engine
    // exists.
    if (!Engine::HasCurrent()) return CommandResult::Fail("drive: no engine running");
    int index = Engine::Current().SceneIndexOf(kDriveScene);
    // A negative index means the name was not found.
    if (index < 0) return CommandResult::Fail(std::string("drive: the scene '") + kDriveScene + "' is not in the build list");
    SceneManager::LoadScene(index);
    return CommandResult::Ok("loading the driving test scene");
}

}  // namespace

MW_CONSOLE_COMMAND("drive", "drive: loads the driving test scene (a car on asphalt, sand and a ramp)", DriveCommand);

}  // namespace mw
