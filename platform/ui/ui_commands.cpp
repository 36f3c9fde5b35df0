// Console commands of the widgets.
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace mw {
namespace {

// Presses the first interactable button found on an object of the given name, going through the
// scene's roots in order. A match without a usable button does not end the search, so a later
// object of the same name can still be pressed.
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
            // True asks the walk to go on; false ends the search once a pressable button is known.
            return pressable == nullptr;
        });
        if (pressable) {
            // Pressed after the walk has returned, so a click handler that changes the hierarchy
            // does not do so under the visitor.
            pressable->Press();
            return CommandResult::Ok();
        }
    }
    // An object with a non-interactable button also set found, so this more exact message must be
    // tested first.
    if (inactive) return CommandResult::Fail("press: the button '" + name + "' is not interactable");
    if (found) return CommandResult::Fail("press: '" + name + "' has no button");
    return CommandResult::Fail("press: no active object named '" + name + "' in the scene");
}

// One line per shown widget: its path and screen rectangle in pixels from the bottom-left.
CommandResult WidgetsCommand(const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("usage: widgets");
    if (!Engine::HasCurrent()) return CommandResult::Fail("widgets: no engine running");
    std::string lines;
    // Reads the rectangles of the last layout and does not lay out anew.
    for (const UiSystem::WidgetInfo& widget : UiSystem::Get().VisibleWidgets()) {
        if (!lines.empty()) lines += '\n';
        lines += Log::Cat(widget.path, " ", widget.rect.x, " ", widget.rect.y, " ", widget.rect.width, " ",
                          widget.rect.height);
    }
    return CommandResult::Ok(lines);
}

}  // namespace

MW_CONSOLE_COMMAND("press", "press NAME: clicks the active, interactable button on the object of that name", PressCommand);
MW_CONSOLE_COMMAND("widgets", "widgets: lists each shown widget as PATH X Y WIDTH HEIGHT (pixels from the bottom-left)",
                   WidgetsCommand);

}  // namespace mw
