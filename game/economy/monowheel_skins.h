#pragma once
#include <vector>

#include "game/economy/skin_spawner.h"
#include "game/economy/so_monowheel_skin.h"
#include "platform/core/component.h"

namespace mw {

// The selected skin of a monowheel (the lobby's display and the level's rider), stored under "indexSkin".
class MonowheelSkins : public Component {
    MW_TYPE(MonowheelSkins)
public:
    std::vector<SO_MonowheelSkin*> skins;  // index i is the skin of grid level i + 1
    int indexSkin = 0;

    SO_MonowheelSkin* GetSkin() const;  // null only without skins
    int GetIndexSkin() const { return indexSkin; }
    // Rebuilds the model of skin index and stores the index; an index outside skins is refused with an error.
    bool SetNewSkin(int index);
    void LoadSave();
    void Save() const;
    GameObject* model() const { return _skin.get(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(skins.size()); }

    void Awake() override;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("skins", &MonowheelSkins::skins)
            .Field("indexSkin", &MonowheelSkins::indexSkin)
            .Field("_skinSpawner", &MonowheelSkins::_skinSpawner);
    }

private:
    Ref<SkinSpawner> _skinSpawner;
    Ref<GameObject> _skin;
};

}  // namespace mw
