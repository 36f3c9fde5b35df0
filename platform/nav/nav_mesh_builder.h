#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_settings.h"

namespace mw {

class NavGeometry;

// Builds navigation mesh data with Recast: voxelize the geometry, keep the walkable surface the agent
// fits on, cut it into convex polygons with height detail. The result is one Detour tile.
class NavMeshBuilder {
public:
    struct Result {
        std::vector<uint8_t> data;  // empty on failure
        std::string error;          // why, when data is empty
        int polygons = 0;
    };
    static Result Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    // What a built mesh depends on: the geometry, the settings and Detour's data version.
    static uint64_t CacheKey(const NavGeometry& geometry, const NavMeshSettings& settings);
};

}  // namespace mw
