// Developer-console command of the booster upgrades: presses the booster's upgrade button.
#include <string>

#include "game/grid/upgrade_booster_button.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace mw {
namespace {

// The lobby's upgrade buttons by booster: the objects "UpgradeRocket", "UpgradeMine", "UpgradeBlades".
std::string ButtonObject(const std::string& booster) {
    if (booster == "rocket") return "UpgradeRocket";
    if (booster == "mine") return "UpgradeMine";
    if (booster == "blades") return "UpgradeBlades";
    // An empty name marks an unknown booster, which the command turns into an error.
    return {};
}

MW_CONSOLE_COMMAND("upgrade", "upgrade rocket|mine|blades: presses the booster's upgrade button in the lobby",
                   [](const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::Fail("usage: upgrade rocket|mine|blades");
    std::string name = ButtonObject(args[0]);
    if (name.empty()) return CommandResult::Fail("upgrade " + args[0] + ": expected rocket, mine or blades");
    // Without a running engine the lookup is skipped; this, a missing object and a missing
    // component all end in the same failure below.
    GameObject* object = Engine::HasCurrent() ? Engine::Current().activeScene().Find(name) : nullptr;
    auto* upgrade = object ? object->GetComponent<UpgradeBoosterButton>() : nullptr;
    auto* button = object ? object->GetComponent<Button>() : nullptr;
    if (!upgrade || !button) return CommandResult::Fail("upgrade: this scene has no upgrade buttons (load scene 1)");
    // Count and maximum are read before the press, because a purchase raises the count and buying
    // the last listed upgrade could change the answer.
    int before = upgrade->indexPrice;
    bool atMaximum = upgrade->IsAtMaximum();
    button->Press();
    // A rise in the count is what tells a purchase from a refusal: 2 rising to 3 reports LVL 4.
    if (upgrade->indexPrice > before) return CommandResult::Ok(Log::Cat("upgraded ", args[0], " to LVL ", upgrade->indexPrice + 1));
    // A refusal still returns Ok, since the command did press the button.
    return CommandResult::Ok(atMaximum ? "refused: every listed upgrade is bought" : "refused: too little money");
});

}  // namespace
}  // namespace mw
