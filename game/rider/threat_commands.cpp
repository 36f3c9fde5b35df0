// Developer-console commands and report field of the level's threats and boosters.
#include <optional>

#include "common/booster_type.h"
#include "game/rider/monowheel.h"
#include "game/rider/monowheel_boosters.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/run_report.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

constexpr float kBossAhead = 12.0f;   // m from the rider
constexpr float kTowerAhead = 14.0f;  // m
constexpr float kBoxAhead = 6.0f;     // m

// Accepts exactly one lower-case word; a missing, extra or unknown one gives nullopt, which the
// callers answer with their usage line.
std::optional<BoosterType> BoosterNamed(const std::vector<std::string>& args) {
    if (args.size() != 1) return std::nullopt;
    if (args[0] == "rocket") return BoosterType::Rocket;
    if (args[0] == "mine") return BoosterType::Mine;
    if (args[0] == "blades") return BoosterType::Blades;
    return std::nullopt;
}

const char* BoxTemplate(BoosterType type) {
    // There is no default label, so a compiler with switch warnings on can point out a booster
    // type added without a box.
    switch (type) {
        case BoosterType::Rocket: return "BoxRocket";
        case BoosterType::Mine: return "BoxMine";
        case BoosterType::Blades: return "BoxBlades";
    }
    // Reached only by a value outside the cases above; it gives every path a return.
    return "BoxRocket";
}

// The unnamed namespace keeps this apart from the function of the same name in the rider commands.
Monowheel* SceneMonowheel() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().activeScene().FindObjectOfType<Monowheel>();
}

// The template on the rider's line, distance ahead on the ground, facing the rider.
CommandResult SpawnAhead(const std::string& command, const std::string& name, float distance) {
    Monowheel* monowheel = SceneMonowheel();
    if (!monowheel) return CommandResult::Fail(command + ": this scene has no rider (load scene 2)");
    // Flattening the heading makes distance count along the ground, even when the rider is pitched
    // up or down.
    Vector3 forward = Vector3::ProjectOnPlane(monowheel->transform()->forward(), Vector3::up());
    // A rider facing straight up or down has almost no heading left to normalize, so the world's
    // forward is used. The limit is on the squared length: 1e-6 stands for a length of 0.001.
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
    Vector3 at = monowheel->transform()->position() + forward * distance;
    // From a rider at (2, 0.5, 10) heading along +z, a distance of 12 gives (2, 0, 22), turned to
    // look along -z.
    at.y = 0.0f;
    // A null from Instantiate and a thrown DataError both end as a failed command with a message;
    // other exceptions pass through.
    try {
        if (!Instantiate(Prefab{name}, at, Quaternion::LookRotation(-forward)))
            return CommandResult::Fail(command + ": the template '" + name + "' could not be built");
    } catch (const DataError& e) {
        return CommandResult::Fail(command + ": " + e.what());
    }
    return CommandResult::Ok(Log::Cat("spawned ", name, " ", distance, " m ahead of the rider"));
}

CommandResult NoArguments(const std::string& command, const std::vector<std::string>& args, const std::string& name,
                          float distance) {
    // Checked before the scene is looked at, so a stray argument gets the usage line even where
    // there is no rider.
    if (!args.empty()) return CommandResult::Fail("usage: " + command);
    return SpawnAhead(command, name, distance);
}

MW_CONSOLE_COMMAND("spawn boss", "spawn boss: a boss 12 m ahead of the rider",
                   [](const std::vector<std::string>& args) { return NoArguments("spawn boss", args, "Boss", kBossAhead); });

MW_CONSOLE_COMMAND("spawn tower", "spawn tower: a stone thrower on its obstacle 14 m ahead of the rider",
                   [](const std::vector<std::string>& args) { return NoArguments("spawn tower", args, "Tower", kTowerAhead); });

MW_CONSOLE_COMMAND("spawn box", "spawn box rocket|mine|blades: a booster box 6 m ahead of the rider",
                   [](const std::vector<std::string>& args) {
                       std::optional<BoosterType> type = BoosterNamed(args);
                       if (!type) return CommandResult::Fail("usage: spawn box rocket|mine|blades");
                       // The type is known to be set here, so the dereference is valid, and
                       // BoxTemplate turns it into the template's name.
                       return SpawnAhead("spawn box", BoxTemplate(*type), kBoxAhead);
                   });

MW_CONSOLE_COMMAND("booster", "booster rocket|mine|blades: starts that booster on the rider, as a box does",
                   [](const std::vector<std::string>& args) {
                       std::optional<BoosterType> type = BoosterNamed(args);
                       if (!type) return CommandResult::Fail("usage: booster rocket|mine|blades");
                       // Searches for the boosters component itself, not the rider, so a rider
                       // without one also ends in the failure below.
                       MonowheelBoosters* boosters =
                           Engine::HasCurrent() ? Engine::Current().activeScene().FindObjectOfType<MonowheelBoosters>() : nullptr;
                       if (!boosters) return CommandResult::Fail("booster: this scene has no rider boosters (load scene 2)");
                       boosters->ActiveBooster(*type);
                       return CommandResult::Ok(Log::Cat("booster ", args[0], " started"));
                   });

// The boosters running now, by name.
MW_REPORT_FIELD("boosters", []() -> nlohmann::json {
    MonowheelBoosters* boosters =
        Engine::HasCurrent() ? Engine::Current().activeScene().FindObjectOfType<MonowheelBoosters>() : nullptr;
    // Null means the scene has no boosters component; an empty array means it has one and nothing
    // is running.
    if (!boosters) return nullptr;
    nlohmann::json running = nlohmann::json::array();
    // The names come out in this fixed order, whichever booster started first; a new type has to
    // be added here to be reported.
    for (BoosterType type : {BoosterType::Rocket, BoosterType::Mine, BoosterType::Blades})
        if (boosters->IsActive(type)) running.push_back(std::string(ToString(type)));
    return running;
});

}  // namespace
}  // namespace mw
