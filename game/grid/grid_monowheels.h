#pragma once
#include <vector>

#include "common/grid_monowheel_type.h"
#include "game/flow/grid_saver.h"
#include "game/grid/grid_platform.h"
#include "platform/core/prefab.h"

namespace mw {

class GridMonowheel;

// The lobby's merge grid: rebuilds every platform's unit from the store at creation, places bought
// units, makes the unit of the next level from a merge, highlights the platforms of equal units and
// stores every platform together (one save group) whenever the grid changes.
class GridMonowheels : public GridSaver {
    MW_TYPE(GridMonowheels)
public:
    static constexpr int kUnitLevels = 11;

    std::vector<Prefab> prefabGridUnits;  // template i is the unit of level i + 1
    std::vector<Ref<GridPlatform>> gridPlatforms;
    int index = 0;  // next platform (list position) for a bought unit while the tutorial runs

    // The unit of template indexUnit on platform; null, with a warning, for an index outside the templates.
    GridMonowheel* SpawnUnit(GridPlatform* platform, int indexUnit, bool isImpact);
    // Two units of level type merged on platform: the next level (Lvl11 gives Lvl1).
    GridMonowheel* NextUnitSpawn(GridPlatform* platform, GridMonowheelType type);
    // A bought Lvl1 on a free platform; null when the grid is full.
    GridMonowheel* SetNewUnit();
    bool IsFullGrid() const;
    void SearchUnits(GridPlatform* gridPlatform, GridMonowheelType type, bool isOnSearch);
    // Every platform's level, in one save group.
    void SavedGrid() override;
    GridPlatform* FindPlatform(int indexPlatform) const;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefabGridUnits", &GridMonowheels::prefabGridUnits)
            .Field("gridPlatforms", &GridMonowheels::gridPlatforms)
            .Field("index", &GridMonowheels::index);
    }

private:
    void SetupGrid();
    void FormationUnitSpawn(GridPlatform* platform, GridMonowheelType type);
    GridPlatform* RandomPlatform() const;
    // The first free platform at or after index, else any free one.
    GridPlatform* TutorialPlatform();
};

}  // namespace mw
