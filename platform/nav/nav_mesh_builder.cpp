/*
 * Turns triangles into the bytes of one Detour tile. MakeConfig converts the settings, mostly from
 * metres to voxels, and Build runs the Recast stages, each feeding the next: solid voxels, open
 * space above them, regions, outlines, polygons, height detail. A failed stage ends the build
 * through Fail, with a reason and empty data, and the smart pointers free what was made so far.
 * CacheKey hashes the same inputs without building.
 */
#include "platform/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/content_hash.h"
#include "platform/nav/nav_geometry.h"

namespace mw {

namespace {
constexpr unsigned short kWalkFlag = 1;  // every polygon can be walked; the query filters ask for it
constexpr int kVertsPerPoly = 6;

// Each Recast type has its own free function; the overloads let one deleter serve them all, so
// every early return in Build releases its stages.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast's messages go to the log; its timers stay off.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(false) { enableLog(true); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // Progress messages and warnings are dropped; only errors are passed on.
        if (category == RC_LOG_ERROR) Log::Error(std::string("Recast: ") + message);
    }
};

rcConfig MakeConfig(const NavGeometry& geometry, const NavMeshSettings& s) {
    rcConfig c{};
    Bounds bounds = geometry.bounds();
    Vector3 lo = bounds.min(), hi = bounds.max();
    float longest = std::max(hi.x - lo.x, hi.z - lo.z);
    // Large areas get coarser cells to bound the grid: 1024 m over 2048 cells makes them 0.5 m
    // instead of 0.25 m. The inner max prevents a division by zero. The lengths below divide by
    // c.cs, not s.cellSize, so they follow the coarser grid.
    c.cs = std::max(s.cellSize, longest / static_cast<float>(std::max(s.maxGridCells, 1)));
    c.ch = s.cellHeight;
    std::memcpy(c.bmin, &lo.x, sizeof c.bmin);
    std::memcpy(c.bmax, &hi.x, sizeof c.bmax);
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never grants the agent
    // more than its settings allow. The defaults give 40 voxels of head room, 8 of climb and 2 of
    // radius.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / c.cs);
    c.maxSimplificationError = s.maxEdgeError;
    // Areas are counted in cells, hence the division by the cell's area: 2.5 m² at 0.25 m cells is
    // 40 cells.
    c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (c.cs * c.cs));
    c.maxVertsPerPoly = kVertsPerPoly;
    // Samples closer together than about a cell add nothing, so 0 switches them off. At 0.25 m
    // cells the limit is 0.225 m and the default 1.2 m stays; at 2 m cells the limit is 1.8 m and
    // sampling stops.
    c.detailSampleDist = s.detailSampleDistance < 0.9f * c.cs ? 0.0f : s.detailSampleDistance;
    c.detailSampleMaxError = s.detailMaxError;
    // Needs the bounds and the final cell size, so it comes last.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

NavMeshBuilder::Result Fail(std::string why) {
    NavMeshBuilder::Result result;
    result.error = std::move(why);
    return result;
}
}  // namespace

uint64_t NavMeshBuilder::CacheKey(const NavGeometry& geometry, const NavMeshSettings& settings) {
    // Hashes the raw bytes of the struct. That works because its fields are all four-byte numbers
    // with no padding between them; a pointer, string or padded field would give equal settings
    // different keys.
    uint64_t hash = ContentHash::Add(geometry.ContentKey(), &settings, sizeof settings);
    const int version = DT_NAVMESH_VERSION;
    return ContentHash::Add(hash, &version, sizeof version);
}

NavMeshBuilder::Result NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.empty()) return Fail("no walkable geometry");
    LogContext context;
    rcContext* ctx = &context;
    rcConfig c = MakeConfig(geometry, settings);
    const float* verts = geometry.vertices.data();
    const int* tris = geometry.triangles.data();
    int nv = geometry.vertexCount(), nt = geometry.triangleCount();

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return Fail("the voxel field could not be made");
    // Starts at 0, not walkable, because the marking call only writes to triangles that are flat
    // enough.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(ctx, c.walkableSlopeAngle, verts, nv, tris, nt, areas.data());
    if (!rcRasterizeTriangles(ctx, verts, nv, tris, areas.data(), nt, *solid, c.walkableClimb))
        return Fail("the triangles could not be voxelized");
    // This filter makes low obstacles such as kerbs walkable, so it runs before the two that take
    // spans away; run later, it could bring back what they removed.
    rcFilterLowHangingWalkableObstacles(ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, c.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(ctx, c.walkableHeight, c.walkableClimb, *solid, *compact))
        return Fail("the walkable voxels could not be compacted");
    // The compact field replaces the solid one, whose memory is released before the next stages
    // allocate theirs. The compact field itself is needed until the height detail is made.
    solid.reset();
    // The order matters: erosion shrinks the area by the agent's radius, the distance field
    // measures what is left, and the regions grow from those distances.
    if (!rcErodeWalkableArea(ctx, c.walkableRadius, *compact) || !rcBuildDistanceField(ctx, *compact) ||
        !rcBuildRegions(ctx, *compact, 0, c.minRegionArea, c.mergeRegionArea))
        return Fail("the walkable area could not be split into regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(ctx, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return Fail("the region outlines could not be traced");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(ctx, *contours, c.maxVertsPerPoly, *polys))
        return Fail("the polygons could not be made");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(ctx, *polys, *compact, c.detailSampleDist, c.detailSampleMaxError, *detail))
        return Fail("the height detail could not be made");
    // Recast can succeed and still leave no polygons, for example when erosion removes every
    // narrow strip.
    if (polys->npolys == 0) return Fail("no walkable surface wide enough for the agent");
    // Detour's vertex indices are 16 bits wide, and it accepts fewer than 0xffff vertices per
    // tile.
    if (polys->nverts >= 0xffff) return Fail("the mesh has more vertices than one tile holds");

    for (int i = 0; i < polys->npolys; ++i) {
        // Recast leaves the flags at 0, and a query filter passes no polygon without a matching
        // flag.
        polys->flags[i] = kWalkFlag;
        polys->areas[i] = 0;
    }
    // Recast lays the surface above the ground by up to a voxel; half a voxel down centres the error.
    polys->bmin[1] -= c.ch * 0.5f;
    // Polygon vertices are voxel steps from bmin, so moving bmin moved them all. Detail vertices
    // are world positions and are shifted one by one, by 0.025 m at the default voxel height.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= c.ch * 0.5f;
    // Only borrows the arrays of polys and detail, which must live until the tile is made. Fields
    // left at zero mean no off-mesh links and tile position 0, 0.
    dtNavMeshCreateParams p{};
    p.verts = polys->verts;
    p.vertCount = polys->nverts;
    p.polys = polys->polys;
    p.polyAreas = polys->areas;
    p.polyFlags = polys->flags;
    p.polyCount = polys->npolys;
    p.nvp = polys->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Detour wants these in metres, unlike the voxel counts in c.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentMaxClimb;
    std::memcpy(p.bmin, polys->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, polys->bmax, sizeof p.bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* out = nullptr;
    int outSize = 0;
    if (!dtCreateNavMeshData(&p, &out, &outSize)) return Fail("Detour refused the polygons");
    Result result;
    // Detour allocated the tile, so it is copied out and returned with dtFree.
    result.data.assign(out, out + outSize);
    result.polygons = polys->npolys;
    dtFree(out);
    return result;
}

}  // namespace mw
