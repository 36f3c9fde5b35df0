#pragma once
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"
#include "platform/math/vector3.h"

namespace mw {

// Heights and texture-layer weights of a terrain. Heights are a heightmapResolution² grid,
// row by row along z, each 0..1 of size.y. The alphamap is alphamapWidth × alphamapHeight cells
// (rows along z), each with alphamapLayers weights.
class TerrainData : public DataAsset {
    MW_TYPE(TerrainData)
public:
    int heightmapResolution = 0;
    Vector3 size = Vector3(100, 10, 100);  // metres: width x, height range y, length z
    std::vector<float> heights;
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    int alphamapLayers = 0;
    std::vector<float> alphamaps;

    // Height in metres at a point given in the terrain's local x, z (bilinear; clamped to the grid).
    float GetInterpolatedHeight(float localX, float localZ) const;
    // The weights of every layer in the alphamap cell holding local x, z (empty when there is no alphamap).
    std::vector<float> GetWeights(float localX, float localZ) const;
    // Index of the heaviest layer at local x, z; -1 without an alphamap.
    int GetDominantLayer(float localX, float localZ) const;
    // Empty when the arrays match the resolutions, else what is wrong.
    std::string Validate() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("heightmapResolution", &TerrainData::heightmapResolution)
            .Field("size", &TerrainData::size)
            .Field("heights", &TerrainData::heights)
            .Field("alphamapWidth", &TerrainData::alphamapWidth)
            .Field("alphamapHeight", &TerrainData::alphamapHeight)
            .Field("alphamapLayers", &TerrainData::alphamapLayers)
            .Field("alphamaps", &TerrainData::alphamaps);
    }
};

}  // namespace mw
