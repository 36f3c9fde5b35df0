/*
 * Holds one cell's occupancy as three values: the unit, the full flag and the level. AddUnit and
 * RemoveGridUnit set all three together, while LoadSave sets just the level, so a loaded cell
 * counts as free until a unit is added. Of the three, only the level is stored.
 */
#include "game/grid/grid_platform.h"

#include "game/grid/grid_monowheel.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/render/render_serializers.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(GridPlatform);

bool GridPlatform::IsUnitLevel(GridMonowheelType type) {
    return type >= GridMonowheelType::Lvl1 && type <= GridMonowheelType::Lvl11;
}

void GridPlatform::CheckLoaded(const LoadContext& context) const {
    if (_monowheelType != GridMonowheelType::Null && !IsUnitLevel(_monowheelType))
        context.Fail(Log::Cat("_monowheelType is ", static_cast<int>(_monowheelType), "; a level is 0 (none) to 11"));
    if (!pointSpawn) context.Fail("pointSpawn is missing");
}

void GridPlatform::AddUnit(GridMonowheel* unit) {
    _gridMonowheel = unit;
    isFullPlatform = true;
    _monowheelType = unit->Type();
}

void GridPlatform::RemoveGridUnit() {
    _gridMonowheel = nullptr;
    isFullPlatform = false;
    _monowheelType = GridMonowheelType::Null;
}

void GridPlatform::ChangePlatfrom(bool isChange) {
    if (meshRenderer) meshRenderer->SetMaterial(isChange ? selectedMat : standartMat);
}

void GridPlatform::Save() const { SaveSystem::Save(SaveKey(), _monowheelType); }

void GridPlatform::LoadSave() {
    // The current level is passed as the fallback for a cell with nothing stored.
    GridMonowheelType stored = SaveSystem::Load(SaveKey(), _monowheelType);
    if (stored != GridMonowheelType::Null && !IsUnitLevel(stored)) {
        Log::Warning(Log::Cat("GridPlatform ", indexPlatform, ": stored \"", SaveKey(), "\" ",
                              static_cast<int>(stored), " is no level (1 to 11); the platform stays empty"));
        stored = GridMonowheelType::Null;
    }
    _monowheelType = stored;
}

// A unit destroyed by anything but a merge or an equip leaves its platform empty.
void GridPlatform::FixedUpdate() {
    // A full flag without a unit means the unit is gone; clearing the flag makes the save happen
    // once, not at every physics step.
    if (_gridMonowheel || !isFullPlatform) return;
    RemoveGridUnit();
    Save();
}

}  // namespace mw
