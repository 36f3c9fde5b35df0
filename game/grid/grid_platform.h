#pragma once
#include <memory>
#include <string>

#include "common/grid_monowheel_type.h"
#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace mw {

class GridMonowheel;

// One cell of the merge grid: its number, the unit standing on it and that unit's level, stored
// under "_monowheelType" followed by the number. Its "Player"-tagged trigger is how units find it.
class GridPlatform : public Component {
    MW_TYPE(GridPlatform)
public:
    int indexPlatform = 0;
    Ref<Transform> pointSpawn;
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> standartMat;
    std::shared_ptr<Material> selectedMat;

    void AddUnit(GridMonowheel* unit);
    void RemoveGridUnit();
    // The highlighted look while a unit of the same level is dragged.
    void ChangePlatfrom(bool isChange);
    void Save() const;
    // The stored level; one outside Lvl1 to Lvl11 leaves the platform empty, with a warning.
    void LoadSave();
    std::string SaveKey() const { return "_monowheelType" + std::to_string(indexPlatform); }

    int IdPlatform() const { return indexPlatform; }
    bool IsFullPlatform() const { return isFullPlatform; }
    GridMonowheelType Type() const { return _monowheelType; }
    GridMonowheel* Monowheel() const { return _gridMonowheel.get(); }
    Transform* PointSpawn() const { return pointSpawn.get(); }

    void FixedUpdate() override;
    void CheckLoaded(const LoadContext& context) const override;
    static bool IsUnitLevel(GridMonowheelType type);

    template <class R>
    static void Reflect(R& r) {
        r.Field("indexPlatform", &GridPlatform::indexPlatform)
            .Field("_monowheelType", &GridPlatform::_monowheelType)
            .Field("pointSpawn", &GridPlatform::pointSpawn)
            .Field("meshRenderer", &GridPlatform::meshRenderer)
            .Field("standartMat", &GridPlatform::standartMat)
            .Field("selectedMat", &GridPlatform::selectedMat);
    }

private:
    GridMonowheelType _monowheelType = GridMonowheelType::Null;
    bool isFullPlatform = false;
    Ref<GridMonowheel> _gridMonowheel;
};

}  // namespace mw
