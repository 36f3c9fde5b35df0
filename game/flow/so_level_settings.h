#pragma once
#include <vector>

#include "common/gate_type.h"
#include "platform/core/data_asset.h"
#include "platform/core/prefab.h"
#include "platform/core/type_registry.h"

namespace mw {

// The data of one level: its layout, its gate sequence and its goals.
class SO_LevelSettings : public DataAsset {
    MW_TYPE(SO_LevelSettings)
public:
    Prefab levelPrefab;
    std::vector<GateType> gateTypes;
    std::vector<float> dilay;        // seconds before each gate opens
    std::vector<int> indexToStop;    // gate counts after which the sequence waits for the rider
    int enemyCount = 0;
    int towersCount = 0;
    int bossCount = 0;

    void CheckLoaded(LoadContext& context) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("levelPrefab", &SO_LevelSettings::levelPrefab)
            .Field("gateTypes", &SO_LevelSettings::gateTypes)
            .Field("dilay", &SO_LevelSettings::dilay)
            .Field("indexToStop", &SO_LevelSettings::indexToStop)
            .Field("enemyCount", &SO_LevelSettings::enemyCount)
            .Field("towersCount", &SO_LevelSettings::towersCount)
            .Field("bossCount", &SO_LevelSettings::bossCount);
    }
};

}  // namespace mw
