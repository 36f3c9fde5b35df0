/*
 * Keeps the platforms and the units on them in step with the stored levels. Awake loads each
 * platform's level and puts the matching unit on it; purchases and merges go through the same
 * SpawnUnit, which creates the unit and has the platform record it. The saved state lives in the
 * platforms, so storing the grid means storing each platform's level. A bought unit is placed by
 * the running index during the tutorial and at random otherwise.
 */
#include "game/grid/grid_monowheels.h"

#include <map>

#include "game/flow/tutorial.h"
#include "game/flow/vibration_manager.h"
#include "game/grid/grid_monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/serializer.h"
#include "platform/core/transform.h"
#include "platform/store/save_group.h"

namespace mw {
MW_REGISTER_TYPE(GridMonowheels);

namespace {

bool TutorialCompleted() {
    Tutorial* tutorial = Tutorial::Instance();
    return !tutorial || tutorial->GetCompletedTutorial();
}

void AdvanceTutorial() {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActivePart();
}

}  // namespace

// Platform numbers form the save keys, so two alike would share one stored unit.
void GridMonowheels::CheckLoaded(const LoadContext& context) const {
    // A merge can ask for template 10, the last of the 11, so the list must be complete.
    if (static_cast<int>(prefabGridUnits.size()) != kUnitLevels)
        context.Fail(Log::Cat("prefabGridUnits holds ", prefabGridUnits.size(), " templates; the grid needs ",
                              kUnitLevels, ", Lvl1 to Lvl11"));
    std::map<int, size_t> positions;
    for (size_t i = 0; i < gridPlatforms.size(); ++i) {
        // The next line dereferences the entry, so this relies on Fail not returning.
        if (!gridPlatforms[i]) context.Fail(Log::Cat("gridPlatforms ", i, " is missing"));
        int number = gridPlatforms[i]->IdPlatform();
        auto [at, added] = positions.emplace(number, i);
        if (!added)
            context.Fail(Log::Cat("gridPlatforms ", at->second, " and ", i, " both have indexPlatform ", number,
                                  "; platform numbers must be unique"));
    }
}

void GridMonowheels::Awake() { SetupGrid(); }

void GridMonowheels::SetupGrid() {
    for (auto& platform : gridPlatforms) {
        if (!platform) continue;
        // Loading comes first, because Type() on the next line must give the loaded level.
        platform->LoadSave();
        FormationUnitSpawn(platform.get(), platform->Type());
    }
}

void GridMonowheels::FormationUnitSpawn(GridPlatform* platform, GridMonowheelType type) {
    if (!GridPlatform::IsUnitLevel(type)) return;
    // Levels start at 1 and templates at 0, so Lvl3 takes template 2. If nothing can be placed,
    // the loaded level is cleared, so that the platform does not keep a level without a unit.
    if (!SpawnUnit(platform, static_cast<int>(type) - 1, false)) platform->RemoveGridUnit();
}

GridMonowheel* GridMonowheels::SpawnUnit(GridPlatform* platform, int indexUnit, bool isImpact) {
    if (indexUnit < 0 || indexUnit >= static_cast<int>(prefabGridUnits.size())) {
        Log::Warning(Log::Cat("GridMonowheels: no unit template ", indexUnit, " (0 to ",
                              static_cast<int>(prefabGridUnits.size()) - 1, "); nothing placed on platform ",
                              platform->IdPlatform()));
        return nullptr;
    }
    Transform* point = platform->PointSpawn();
    GameObject* object = Instantiate(prefabGridUnits[indexUnit], point->position(), point->rotation());
    GridMonowheel* unit = object ? object->GetComponent<GridMonowheel>() : nullptr;
    if (!unit) {
        Log::Error(Log::Cat("GridMonowheels: template ", prefabGridUnits[indexUnit].name, " is no grid unit"));
        if (object) Object::Destroy(object);
        return nullptr;
    }
    unit->SelectedGridPlatform(platform);
    if (isImpact) unit->SpawnImpact();
    // AddUnit takes the level from the unit's own Type(), not from indexUnit, so the templates
    // must be listed in level order.
    platform->AddUnit(unit);
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->SpawnVibration();
    return unit;
}

GridMonowheel* GridMonowheels::NextUnitSpawn(GridPlatform* platform, GridMonowheelType type) {
    int level = static_cast<int>(type);
    // The level doubles as the index of the next template: Lvl3 gives index 3, the Lvl4 unit.
    // Lvl11, or a value outside the levels, gives index 0.
    int next = level >= 1 && level <= kUnitLevels - 1 ? level : 0;
    GridMonowheel* unit = SpawnUnit(platform, next, true);
    AdvanceTutorial();
    return unit;
}

GridMonowheel* GridMonowheels::SetNewUnit() {
    // Past this check at least one platform is free, which RandomPlatform needs for its pick.
    if (IsFullGrid()) return nullptr;
    GridPlatform* platform = TutorialCompleted() ? RandomPlatform() : TutorialPlatform();
    GridMonowheel* unit = SpawnUnit(platform, 0, true);
    SavedGrid();
    return unit;
}

// The tutorial expects an empty grid; on one that is not, its units go to the next free platforms.
GridPlatform* GridMonowheels::TutorialPlatform() {
    // index is a loaded field, so a negative one starts at 0. With platforms 0 and 1 full and
    // index 0, platform 2 is returned and index becomes 3.
    for (int i = std::max(index, 0); i < static_cast<int>(gridPlatforms.size()); ++i) {
        if (gridPlatforms[i] && !gridPlatforms[i]->IsFullPlatform()) {
            index = i + 1;
            return gridPlatforms[i].get();
        }
    }
    return RandomPlatform();
}

GridPlatform* GridMonowheels::RandomPlatform() const {
    std::vector<GridPlatform*> free;
    for (const auto& platform : gridPlatforms)
        if (platform && !platform->IsFullPlatform()) free.push_back(platform.get());
    return free[Random::Range(0, static_cast<int>(free.size()))];
}

bool GridMonowheels::IsFullGrid() const {
    for (const auto& platform : gridPlatforms)
        if (platform && !platform->IsFullPlatform()) return false;
    return true;
}

// Clearing uses the same level test as highlighting, so a platform whose level changed in between
// is not reached.
void GridMonowheels::SearchUnits(GridPlatform* gridPlatform, GridMonowheelType type, bool isOnSearch) {
    for (const auto& platform : gridPlatforms)
        if (platform && platform->IsFullPlatform() && platform.get() != gridPlatform && platform->Type() == type)
            platform->ChangePlatfrom(isOnSearch);
}

void GridMonowheels::SavedGrid() {
    SaveGroup group;
    for (const auto& platform : gridPlatforms)
        if (platform) platform->Save();
    group.Commit();
}

GridPlatform* GridMonowheels::FindPlatform(int indexPlatform) const {
    for (const auto& platform : gridPlatforms)
        if (platform && platform->IdPlatform() == indexPlatform) return platform.get();
    return nullptr;
}

void GridMonowheels::OnApplicationFocus(bool hasFocus) {
    // An app in the background can be ended without OnDestroy running, so losing focus already
    // stores the grid.
    if (!hasFocus) SavedGrid();
}

void GridMonowheels::OnDestroy() { SavedGrid(); }

}  // namespace mw
