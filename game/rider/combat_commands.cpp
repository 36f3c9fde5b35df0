// Developer-console commands and report field of the enemies.
#include <algorithm>

#include "game/flow/enemys_controller.h"
#include "game/rider/enemy.h"
#include "game/rider/monowheel.h"
#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/run_report.h"
#include "platform/core/scene.h"

namespace mw {
namespace {

constexpr float kEnemiesAhead = 10.0f;  // m from the rider to the first row of spawned enemies
constexpr float kGroupsAhead = 15.0f;   // m from the rider to the first spawned group
constexpr float kEnemySpacing = 1.2f;   // m between spawned enemies
constexpr float kGroupSpacing = 6.0f;   // m between spawned groups, one behind the other
constexpr int kEnemiesPerRow = 5;
constexpr int kMaxEnemies = 300;
constexpr int kMaxGroups = 50;

Monowheel* SceneMonowheel() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().activeScene().FindObjectOfType<Monowheel>();
}

// Where the i-th spawn goes: rows across the rider's heading, ahead of it, facing it.
struct Ahead {
    Vector3 origin, forward, right;
    Vector3 At(float along, float across) const { return origin + forward * along + right * across; }
};

Ahead AheadOf(const Monowheel& monowheel) {
    Vector3 forward = Vector3::ProjectOnPlane(monowheel.transform()->forward(), Vector3::up());
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
    return {monowheel.transform()->position(), forward, Vector3::Cross(Vector3::up(), forward)};
}

std::string EnemyTemplate(const std::vector<std::string>&) { return "Enemy"; }

std::string GroupTemplate(const std::vector<std::string>& args) {
    std::string size = args.size() > 1 ? args[1] : "small";
    if (size == "small") return "EnemyGroupSmall";
    if (size == "medium") return "EnemyGroupMedium";
    if (size == "large") return "EnemyGroupLarge";
    return {};
}

// Each row centred on the rider's line, the last one too.
Vector3 EnemyPlace(const Ahead& ahead, int i, int count) {
    int row = i / kEnemiesPerRow, column = i % kEnemiesPerRow;
    int inRow = std::min(kEnemiesPerRow, count - row * kEnemiesPerRow);
    float across = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * kEnemySpacing;
    return ahead.At(kEnemiesAhead + static_cast<float>(row) * kEnemySpacing, across);
}

Vector3 GroupPlace(const Ahead& ahead, int i, int) { return ahead.At(kGroupsAhead + static_cast<float>(i) * kGroupSpacing, 0.0f); }

// What a spawn command makes: its word, its usage, how many at most, the template its arguments
// choose (empty: a bad choice) and where the i-th one goes.
struct SpawnKind {
    const char* what;
    const char* usage;
    int max;
    size_t maxArguments;
    std::string (*templateOf)(const std::vector<std::string>&);
    Vector3 (*place)(const Ahead&, int i, int count);
};

constexpr SpawnKind kEnemies{"enemy", "usage: spawn enemy N (1 to 300)", kMaxEnemies, 1, EnemyTemplate, EnemyPlace};
constexpr SpawnKind kGroups{"group", "usage: spawn group N (1 to 50) [small|medium|large]", kMaxGroups, 2, GroupTemplate,
                            GroupPlace};

CommandResult Spawn(const SpawnKind& kind, const std::vector<std::string>& args) {
    std::optional<int> count = args.empty() ? std::nullopt : Console::ParseInteger(args[0], 1, kind.max);
    std::string name = kind.templateOf(args);
    if (!count || name.empty() || args.size() > kind.maxArguments) return CommandResult::Fail(kind.usage);
    std::string command = std::string("spawn ") + kind.what;
    Monowheel* monowheel = SceneMonowheel();
    if (!monowheel) return CommandResult::Fail(command + ": this scene has no rider (load scene 2)");
    Ahead ahead = AheadOf(*monowheel);
    Quaternion facing = Quaternion::LookRotation(-ahead.forward);
    try {
        for (int i = 0; i < *count; ++i)
            if (!Instantiate(Prefab{name}, kind.place(ahead, i, *count), facing))
                return CommandResult::Fail(command + ": the template '" + name + "' could not be built");
    } catch (const DataError& e) {
        return CommandResult::Fail(command + ": " + e.what());
    }
    return CommandResult::Ok(Log::Cat("spawned ", *count, " ", name, " ahead of the rider"));
}

MW_CONSOLE_COMMAND("spawn enemy", "spawn enemy N: N enemies (1 to 300) in rows 10 m ahead of the rider",
                   [](const std::vector<std::string>& args) { return Spawn(kEnemies, args); });

MW_CONSOLE_COMMAND("spawn group", "spawn group N [small|medium|large]: N enemy groups (1 to 50) from 15 m ahead of the rider",
                   [](const std::vector<std::string>& args) { return Spawn(kGroups, args); });

MW_REPORT_FIELD("enemies_alive", []() -> nlohmann::json {
    if (!EnemysController::Instance()) return nullptr;
    int alive = 0;
    for (Enemy* enemy : Engine::Current().activeScene().FindObjectsOfType<Enemy>()) alive += enemy->isDie ? 0 : 1;
    return alive;
});

}  // namespace
}  // namespace mw
