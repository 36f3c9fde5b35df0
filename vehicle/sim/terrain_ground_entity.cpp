/*
 * Finds the ground record for a world point on a terrain. Awake builds the table from texture
 * layer to surface kind and, when no fitting bake was loaded, works out the heaviest layer of each
 * alphamap cell. A query then goes from point to cell, cell to layer and layer to kind, and asks
 * the scene registry for that kind's record.
 */
#include "vehicle/sim/terrain_ground_entity.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/terrain_data.h"
#include "vehicle/sim/ground_detection.h"

namespace mw {

MW_REGISTER_TYPE(TerrainGroundEntity);

void TerrainGroundEntity::Awake() {
    GroundConfigsDictionary.clear();
    for (const TerrainGroundConfig& config : GroundConfigs) {
        if (GroundConfigsDictionary.count(config.TextureIndex)) {
            Log::Error(Log::Cat("[TerrainGroundDetection.GroundConfigs] The value [", int(config.TextureIndex),
                                "] is already in the dictionary"));
            continue;
        }
        GroundConfigsDictionary[config.TextureIndex] = config.GroundType;
    }
    Terrain = GetComponent<TerrainCollider>();
    TerrainData = Terrain ? Terrain->terrainData : nullptr;
    // Read once, so a terrain moved later is still sampled at its old place.
    TerrainPos = transform()->position();
    if (!Terrain) Log::Error(Log::Cat("[", gameObject()->name(), "] TerrainGroundEntity without TerrainCollider"));
    if (!HasBake() && TerrainData && TerrainData->alphamapWidth > 0) CacheDominantTextures();
}

// A bake whose size differs from the current alphamap grid does not count, so Awake rebuilds it.
// Positive steps keep the divisions in DominantLayerAt defined.
bool TerrainGroundEntity::HasBake() const {
    return TerrainData && StepX > 0 && StepZ > 0 && !DominateTextures.empty() &&
           DominateTextures.size() == static_cast<size_t>(TerrainData->alphamapWidth) * TerrainData->alphamapHeight;
}

int TerrainGroundEntity::DominantLayerAt(Vector3 position) const {
    if (!HasBake()) return -1;
    int width = TerrainData->alphamapWidth, height = TerrainData->alphamapHeight;
    // With the terrain at x = 100 and StepX = 2, a point at x = 107 gives 3.5, so cell 3.
    int x = static_cast<int>((position.x - TerrainPos.x) / StepX);
    int z = static_cast<int>((position.z - TerrainPos.z) / StepZ);
    x = std::clamp(x, 0, width - 1);
    z = std::clamp(z, 0, height - 1);
    return DominateTextures[static_cast<size_t>(height) * x + z];
}

const GroundConfig* TerrainGroundEntity::GetGroundConfig(Vector3 position) {
    int layer = DominantLayerAt(position);
    // The sign test comes before the cast because -1 would turn into 255, which is a possible
    // texture index.
    auto found = layer >= 0 ? GroundConfigsDictionary.find(static_cast<uint8_t>(layer)) : GroundConfigsDictionary.end();
    return GroundDetection::GetGroundConfig(found != GroundConfigsDictionary.end() ? found->second : DefaultType);
}

void TerrainGroundEntity::CacheDominantTextures() {
    if (!TerrainData || TerrainData->alphamapWidth <= 0 || TerrainData->alphamapHeight <= 0) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] no terrain alphamap to cache"));
        return;
    }
    int width = TerrainData->alphamapWidth, height = TerrainData->alphamapHeight;
    StepX = TerrainData->size.x / width;
    StepZ = TerrainData->size.z / height;
    DominateTextures.assign(static_cast<size_t>(width) * height, 0);
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            // Samples the cell's centre in terrain-local metres: cell 3 with StepX = 2 is read at
            // 7.
            std::vector<float> weights = TerrainData->GetWeights((x + 0.5f) * StepX, (z + 0.5f) * StepZ);
            float heaviest = 0.0f;
            uint8_t dominant = 0;
            for (size_t layer = 0; layer < weights.size(); ++layer) {
                // On a tie the lower layer stays; a cell without a positive weight keeps layer 0.
                if (weights[layer] > heaviest) {
                    heaviest = weights[layer];
                    dominant = static_cast<uint8_t>(layer);
                }
            }
            DominateTextures[static_cast<size_t>(height) * x + z] = dominant;
        }
    }
    Log::Info("Dominant textures cached");
}

}  // namespace mw
