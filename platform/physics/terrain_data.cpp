/*
 * Samples terrain heights and layer weights at local x, z, and checks that the arrays fit their
 * declared dimensions. Both samplers map positions through GridCoordinate, which clamps points
 * outside the terrain to its edge. Heights are blended between four samples, while weights come
 * unblended from a single cell.
 */
#include "platform/physics/terrain_data.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace mw {

MW_REGISTER_TYPE(TerrainData);

namespace {
// Grid coordinate of a local position along one side, clamped to 0..cells.
float GridCoordinate(float local, float length, int cells) {
    if (length <= 0 || cells <= 0) return 0;
    return std::clamp(local / length * static_cast<float>(cells), 0.0f, static_cast<float>(cells));
}
}  // namespace

float TerrainData::GetInterpolatedHeight(float localX, float localZ) const {
    int n = heightmapResolution;
    if (n < 2 || static_cast<int>(heights.size()) != n * n) return 0;
    float gx = GridCoordinate(localX, size.x, n - 1), gz = GridCoordinate(localZ, size.z, n - 1);
    // Stopping at n - 2 keeps the x0 + 1 and z0 + 1 neighbours in range. With n = 5, the far edge
    // gives gx = 4, x0 = 3 and fx = 1, which lands exactly on the last sample.
    int x0 = std::min(static_cast<int>(gx), n - 2), z0 = std::min(static_cast<int>(gz), n - 2);
    float fx = gx - x0, fz = gz - z0;
    auto h = [&](int x, int z) { return heights[z * n + x]; };
    float bottom = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
    float top = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
    return (bottom + (top - bottom) * fz) * size.y;
}

std::vector<float> TerrainData::GetWeights(float localX, float localZ) const {
    if (!Validate().empty() || alphamapWidth <= 0 || alphamapHeight <= 0 || alphamapLayers <= 0) return {};
    int cx = std::min(static_cast<int>(GridCoordinate(localX, size.x, alphamapWidth)), alphamapWidth - 1);
    int cz = std::min(static_cast<int>(GridCoordinate(localZ, size.z, alphamapHeight)), alphamapHeight - 1);
    // Layers of one cell lie side by side: with width 4 and 3 layers, cell (1, 2) starts at (2 * 4
    // + 1) * 3 = 27.
    auto first = alphamaps.begin() + (static_cast<ptrdiff_t>(cz) * alphamapWidth + cx) * alphamapLayers;
    return std::vector<float>(first, first + alphamapLayers);
}

int TerrainData::GetDominantLayer(float localX, float localZ) const {
    std::vector<float> weights = GetWeights(localX, localZ);
    if (weights.empty()) return -1;
    // On a tie the lowest layer index wins, as max_element returns the first maximum.
    return static_cast<int>(std::max_element(weights.begin(), weights.end()) - weights.begin());
}

std::string TerrainData::Validate() const {
    // Negative dimensions count as 0, which keeps them from wrapping to huge unsigned values; an
    // asset with no heights and resolution 0 passes.
    size_t n = static_cast<size_t>(std::max(heightmapResolution, 0));
    if (heights.size() != n * n)
        return Log::Cat("heights has ", heights.size(), " values, heightmapResolution ", heightmapResolution,
                        " needs ", n * n);
    size_t cells = static_cast<size_t>(std::max(alphamapWidth, 0)) * std::max(alphamapHeight, 0) *
                   std::max(alphamapLayers, 0);
    if (alphamaps.size() != cells)
        return Log::Cat("alphamaps has ", alphamaps.size(), " values, ", alphamapWidth, " x ", alphamapHeight,
                        " cells of ", alphamapLayers, " layers need ", cells);
    return {};
}

}  // namespace mw
