// Developer-console commands and report field of the merge grid: each does what a player's gesture does.
#include <string>

#include "game/economy/monowheel_field.h"
#include "game/grid/grid_button.h"
#include "game/grid/grid_monowheel.h"
#include "game/grid/grid_monowheels.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

// Gives null when no engine is current as well as when the scene has no such object, so callers
// need one check for both.
template <class T>
T* SceneObject() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().activeScene().FindObjectOfType<T>();
}

std::string Describe(const GridPlatform& platform) {
    return platform.IsFullPlatform() ? std::string(ToString(platform.Type())) : "-";
}

// The platform numbered by the argument, or a message saying why there is none.
GridPlatform* PlatformArgument(const GridMonowheels& grid, const std::string& text, std::string& error) {
    // The full int range is accepted, so a number that is merely absent from the grid, such as 99,
    // gets the "no platform" message, and only text that is no integer gets this one.
    std::optional<int> number = Console::ParseInteger(text, INT32_MIN, INT32_MAX);
    if (!number) {
        error = "not a platform number: '" + text + "'";
        return nullptr;
    }
    GridPlatform* platform = grid.FindPlatform(*number);
    if (!platform) error = Log::Cat("no platform ", *number);
    return platform;
}

// Why the platform's unit cannot be picked up (empty, being equipped); empty when it can.
std::string Unmovable(const GridPlatform& platform) {
    // The empty test must come first, because the next one reads the unit.
    if (!platform.Monowheel()) return Log::Cat("nothing: platform ", platform.IdPlatform(), " is empty");
    if (platform.Monowheel()->isLocked())
        return Log::Cat("nothing: the unit on platform ", platform.IdPlatform(), " is being equipped");
    return {};
}

const char* NoGridMessage() { return "this scene has no merge grid (load scene 1)"; }

MW_CONSOLE_COMMAND("grid", "grid: each platform's number and unit (- when empty)", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("usage: grid");
    GridMonowheels* grid = SceneObject<GridMonowheels>();
    if (!grid) return CommandResult::Fail(Log::Cat("grid: ", NoGridMessage()));
    std::string lines;
    // Empty slots in the list are skipped, and the line break goes in front of each line but the
    // first, so the text has no trailing break.
    for (const auto& platform : grid->gridPlatforms)
        if (platform) lines += Log::Cat(lines.empty() ? "" : "\n", platform->IdPlatform(), " ", Describe(*platform));
    return CommandResult::Ok(lines);
});

MW_CONSOLE_COMMAND("buy", "buy: presses the buy button (a Lvl1 unit for the current price)", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("usage: buy");
    GridButton* button = SceneObject<GridButton>();
    if (!button || !button->gridMonowheels) return CommandResult::Fail(Log::Cat("buy: ", NoGridMessage()));
    // Buy answers a refusal with a bare null, so the possible reasons are noted before the
    // attempt. A full grid is named first, even if the price list has run out too; too little
    // money is what remains. A refusal still counts as Ok, since the command itself worked.
    bool full = button->gridMonowheels->IsFullGrid();
    bool atMaximum = button->IsAtMaximum();
    GridMonowheel* unit = button->Buy();
    if (unit) return CommandResult::Ok(Log::Cat("bought a Lvl1 on platform ", unit->Platform()->IdPlatform()));
    return CommandResult::Ok(full ? "refused: the grid is full"
                                  : atMaximum ? "refused: every listed unit is bought" : "refused: too little money");
});

MW_CONSOLE_COMMAND("merge", "merge A B: drops the unit of platform A on platform B (merges equal units, moves onto a free platform)",
                   [](const std::vector<std::string>& args) {
    if (args.size() != 2) return CommandResult::Fail("usage: merge A B");
    GridMonowheels* grid = SceneObject<GridMonowheels>();
    if (!grid) return CommandResult::Fail(Log::Cat("merge: ", NoGridMessage()));
    std::string error;
    GridPlatform* source = PlatformArgument(*grid, args[0], error);
    // The second number is looked up only when the first was found, so the error text belongs to
    // the first argument that failed.
    GridPlatform* target = source ? PlatformArgument(*grid, args[1], error) : nullptr;
    if (!target) return CommandResult::Fail("merge: " + error);
    if (std::string why = Unmovable(*source); !why.empty()) return CommandResult::Ok(why);
    GridMonowheel* unit = source->Monowheel();
    // Compared before the drop, because the drop changes what the target holds. Two Lvl2 units are
    // reported as merged, a Lvl2 dropped on a free platform as moved.
    bool equal = target->Type() == unit->Type();
    if (unit->DropOn(*target))
        return CommandResult::Ok(Log::Cat(equal ? "merged on platform " : "moved to platform ", target->IdPlatform()));
    // Naming the same platform twice ends here too: a unit does not merge with itself, and its own
    // platform is no place to move to.
    return CommandResult::Ok(Log::Cat("nothing: platform ", target->IdPlatform(), " holds ", Describe(*target),
                                      " and the unit is a ", ToString(unit->Type())));
});

MW_CONSOLE_COMMAND("equip", "equip N: drops the unit of platform N on the monowheel field (its skin is worn)",
                   [](const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::Fail("usage: equip N");
    GridMonowheels* grid = SceneObject<GridMonowheels>();
    MonowheelField* field = SceneObject<MonowheelField>();
    if (!grid || !field) return CommandResult::Fail(Log::Cat("equip: ", NoGridMessage()));
    std::string error;
    GridPlatform* source = PlatformArgument(*grid, args[0], error);
    if (!source) return CommandResult::Fail("equip: " + error);
    // Empty and locked units are turned away here, so the unit pointer below is not null.
    if (std::string why = Unmovable(*source); !why.empty()) return CommandResult::Ok(why);
    GridMonowheel* unit = source->Monowheel();
    // Success means that the jump has begun. The skin changes later, in the unit's coroutine, so a
    // grid command given straight afterwards can still list the old unit.
    if (unit->TryEquip(*field)) return CommandResult::Ok(Log::Cat("equipping skin ", unit->index));
    return CommandResult::Ok(Log::Cat("nothing: skin ", unit->index, " is worn already"));
});

MW_REPORT_FIELD("grid", []() -> nlohmann::json {
    GridMonowheels* grid = SceneObject<GridMonowheels>();
    // A scene without a grid reports null, while a grid without platforms reports an empty object;
    // that is why levels starts as object() and not as a default json value, which would be null.
    if (!grid) return nullptr;
    nlohmann::json levels = nlohmann::json::object();
    // Keys are platform numbers written as text, values the numeric unit type: platform 3 holding
    // type 2 gives "3": 2.
    for (const auto& platform : grid->gridPlatforms)
        if (platform) levels[std::to_string(platform->IdPlatform())] = static_cast<int>(platform->Type());
    return levels;
});

}  // namespace
}  // namespace mw
