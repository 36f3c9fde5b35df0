/*
 * Picks a level's data by index and instantiates its layout prefab at the spawner's own position
 * and rotation, keeping both for the getters, which LevelController::NewLevel reads right after
 * SpawnLevel.
 */
#include "game/flow/level_spawner.h"

#include "game/flow/level_controller.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/core/transform.h"

namespace mw {
MW_REGISTER_TYPE(LevelSpawner);

// Every level index the game can reach, 0 to 9, has its data.
void LevelSpawner::CheckLoaded(const LoadContext& context) const {
    // The last index is 9, so ten entries are required; extra entries are allowed, but the loop
    // below rejects a null one among them too.
    constexpr size_t kLevels = LevelController::kLastLevelIndex + 1;
    if (levelSettings.size() < kLevels)
        context.Fail(Log::Cat("levelSettings has ", levelSettings.size(), " levels; the game plays ", kLevels));
    for (size_t i = 0; i < levelSettings.size(); ++i)
        if (!levelSettings[i]) context.Fail(Log::Cat("levelSettings entry ", i, " names no level data"));
}

void LevelSpawner::SpawnLevel(int indexLvl) {
    if (levelSettings.empty()) {
        Log::Error("LevelSpawner: levelSettings is empty, no level to spawn");
        return;
    }
    if (indexLvl < 0 || indexLvl >= static_cast<int>(levelSettings.size())) {
        Log::Warning(Log::Cat("LevelSpawner: level index ", indexLvl, " is outside 0 to ", levelSettings.size() - 1,
                              "; playing level index 0"));
        indexLvl = 0;
    }
    _levelSettings = levelSettings[indexLvl];
    // Cleared first, so that missing data or a prefab without a Level leaves GetLevel null instead
    // of pointing at an earlier layout.
    _level = nullptr;
    if (!_levelSettings) return;
    GameObject* layout = Instantiate(_levelSettings->levelPrefab, transform()->position(), transform()->rotation());
    if (layout) _level = layout->GetComponent<Level>();
}

}  // namespace mw
