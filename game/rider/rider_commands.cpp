// Developer-console command and report fields of the rider.
#include <algorithm>

#include "game/flow/enemys_controller.h"
#include "game/rider/monowheel.h"
#include "game/rider/wheel_health.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/run_report.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

// Looks the rider up afresh on each call, so the answer belongs to the scene active now; null
// without a current engine or a rider.
Monowheel* SceneMonowheel() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().activeScene().FindObjectOfType<Monowheel>();
}

// Through the health where the rider has one, so the death also loses the level.
MW_CONSOLE_COMMAND("die", "die: kills the rider and loses the level", [](const std::vector<std::string>& args) {
    if (!args.empty()) return CommandResult::Fail("die takes no arguments");
    Monowheel* monowheel = SceneMonowheel();
    if (!monowheel) return CommandResult::Fail("die: this scene has no rider (load scene 2)");
    // The hit equals the health that is left, so 3 left means 3 damage; a count already below zero
    // becomes 0 instead of a negative hit.
    if (WheelHealth* health = monowheel->gameObject()->GetComponent<WheelHealth>())
        health->Damage(std::max(health->ammmountHealth, 0));
    else
        monowheel->Die();
    return CommandResult::Ok();
});

MW_REPORT_FIELD("stage", []() -> nlohmann::json {
    Monowheel* monowheel = SceneMonowheel();
    if (!monowheel) return nullptr;
    return std::string(ToString(monowheel->stage()));
});

// Null rather than false without a rider, so such a scene is not mistaken for one with a living
// rider.
MW_REPORT_FIELD("rider_dead", []() -> nlohmann::json {
    Monowheel* monowheel = SceneMonowheel();
    if (!monowheel) return nullptr;
    return monowheel->isDie;
});

MW_REPORT_FIELD("health", []() -> nlohmann::json {
    if (!Engine::HasCurrent()) return nullptr;
    WheelHealth* health = Engine::Current().activeScene().FindObjectOfType<WheelHealth>();
    // A default-made json is null too, which keeps a missing WheelHealth apart from a health of 0.
    return health ? nlohmann::json(health->ammmountHealth) : nlohmann::json();
});

// Goes through the controller's own instance, so it needs no rider in the scene.
MW_REPORT_FIELD("kills", []() -> nlohmann::json {
    EnemysController* enemies = EnemysController::Instance();
    return enemies ? nlohmann::json(enemies->ammountEnemys) : nlohmann::json();
});

}  // namespace
}  // namespace mw
