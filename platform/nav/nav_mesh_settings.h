#pragma once
#include <cstdint>

namespace mw {

// How the navigation mesh is built: the agent it is made for and the voxel grid Recast works on.
// Every field takes part in the cache key, so a change rebuilds the cached meshes.
struct NavMeshSettings {
    float agentRadius = 0.5f;        // m, walls and obstacles are kept this far from the mesh edge
    float agentHeight = 2.0f;        // m, head room the mesh needs
    float agentMaxClimb = 0.4f;      // m, ledges this high are stepped over
    float agentMaxSlope = 45.0f;     // degrees, steeper ground is not walkable
    float cellSize = 0.25f;          // m, voxel width (half the radius: the walls keep exactly that far)
    float cellHeight = 0.05f;        // m, voxel height: the surface lies within half of it of the ground
    float minRegionArea = 2.5f;      // m², islands smaller than this are dropped (box tops)
    float mergeRegionArea = 8.0f;    // m², regions smaller than this merge into a neighbour
    float maxEdgeLength = 12.0f;     // m, longest polygon edge along the border
    float maxEdgeError = 1.3f;       // voxels, how far a border edge may stray from the voxel outline
    float detailSampleDistance = 1.2f;  // m, spacing of the height samples (0: polygons only)
    float detailMaxError = 0.1f;     // m, how far the height detail may stray from the voxels
    int maxGridCells = 2048;         // voxels along the longer side; a larger area gets coarser cells
};

}  // namespace mw
