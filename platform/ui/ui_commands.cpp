// Console commands of the widgets.
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace mw {
namespace {

CommandResult PressCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::Fail("usage: press NAME");
    if (!Engine::HasCurrent()) return CommandResult::Fail("press: no engine running");
    const std::string& name = args[0];
    bool found = false;
    Button* inactive = nullptr;
    for (GameObject* root : Engine::Current().activeScene().GetRootGameObjects()) {
        Button* pressable = nullptr;
        root->VisitSubtree(false, [&](const GameObject& object) {
            if (object.name() != name) return true;
            found = true;
            Button* button = object.GetComponent<Button>();
            if (button && button->IsInteractable()) pressable = button;
            else if (button) inactive = button;
            return pressable == nullptr;
        });
        if (pressable) {
            pressable->Press();
            return CommandResult::Ok();
        }
    }
    if (inactive) return CommandResult::Fail("press: the button '" + name + "' is not interactable");
    if (found) return CommandResult::Fail("press: '" + name + "' has no button");
    return CommandResult::Fail("press: no active object named '" + name + "' in the scene");
}

}  // namespace

MW_CONSOLE_COMMAND("press", "press NAME: clicks the active, interactable button on the object of that name", PressCommand);

}  // namespace mw
