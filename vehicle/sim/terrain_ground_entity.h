#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "common/ground_type.h"
#include "platform/core/serializer.h"
#include "vehicle/sim/i_ground_entity.h"
#include "vehicle/sim/terrain_ground_config.h"

namespace mw {

class TerrainCollider;
class TerrainData;

// A terrain whose surface kind follows its heaviest painted texture layer. The dominant layer
// of every alphamap cell is baked into DominateTextures (x-major: index alphamapHeight * x + z).
// A point outside the grid reads the nearest edge cell.
class TerrainGroundEntity : public IGroundEntity {
    MW_TYPE(TerrainGroundEntity)
public:
    GroundType DefaultType = GroundType::Asphalt;  // layers without a record
    std::vector<TerrainGroundConfig> GroundConfigs;
    std::vector<uint8_t> DominateTextures;
    float StepX = 0.0f;  // metres per alphamap cell along x
    float StepZ = 0.0f;  // along z

    std::map<uint8_t, GroundType> GroundConfigsDictionary;
    TerrainCollider* Terrain = nullptr;
    ::mw::TerrainData* TerrainData = nullptr;
    Vector3 TerrainPos;

    void Awake() override;
    const GroundConfig* GetGroundConfig(Vector3 position) override;
    // Bakes DominateTextures, StepX and StepZ from the terrain's layer weights. Awake runs it
    // when the scene data carries no bake.
    void CacheDominantTextures();
    // The baked dominant layer of the cell under a world point; -1 without a bake.
    int DominantLayerAt(Vector3 position) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("DefaultType", &TerrainGroundEntity::DefaultType)
            .Field("GroundConfigs", &TerrainGroundEntity::GroundConfigs)
            .Field("DominateTextures", &TerrainGroundEntity::DominateTextures)
            .Field("StepX", &TerrainGroundEntity::StepX)
            .Field("StepZ", &TerrainGroundEntity::StepZ);
    }

private:
    bool HasBake() const;
};

}  // namespace mw
