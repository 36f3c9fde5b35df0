#pragma once
#include <vector>

#include "game/flow/level.h"
#include "game/flow/so_level_settings.h"
#include "platform/core/component.h"

namespace mw {

// Builds the layout of the level to play at its own place in the level scene.
class LevelSpawner : public Component {
    MW_TYPE(LevelSpawner)
public:
    std::vector<SO_LevelSettings*> levelSettings;  // by level index

    // An index outside levelSettings (a damaged save) falls back to the first level.
    void SpawnLevel(int indexLvl);
    SO_LevelSettings* GetLevelSettings() const { return _levelSettings; }
    Level* GetLevel() const { return _level; }

    void CheckLoaded(const LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("levelSettings", &LevelSpawner::levelSettings);
    }

private:
    SO_LevelSettings* _levelSettings = nullptr;
    Ref<Level> _level;
};

}  // namespace mw
