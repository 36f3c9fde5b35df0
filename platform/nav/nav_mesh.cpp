/*
 * Wraps one Detour mesh and its query object behind plain vectors and numbers. FromData gives
 * Detour its own copy of the bytes, then sets up mesh, query and filter in that order; the
 * searches rely on all three. Nearest turns a position into a NavPoint, and PathLength takes two
 * of those. The polygon count and the triangles are read straight from the tiles, without the
 * query.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

namespace mw {

namespace {
constexpr int kQueryNodes = 4096;  // A* search nodes; enough for any path across a level
constexpr int kMaxPathPolygons = 512;

// Detour takes points as float[3], so this relies on x, y and z lying next to each other in
// Vector3.
const float* Raw(const Vector3& v) { return &v.x; }
}  // namespace

std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<uint8_t>& data, std::string& error) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->data_ = data;
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy || data.empty()) {
        dtFree(copy);
        error = "empty mesh data";
        return nullptr;
    }
    std::memcpy(copy, data.data(), data.size());
    mesh->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes the mesh free the copy with dtFree, so the copy has to come from
    // dtAlloc and cannot be data_ itself.
    if (dtStatusFailed(mesh->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);  // a refused tile is not owned by the mesh
        error = "Detour refused the mesh data (wrong version or damaged)";
        return nullptr;
    }
    mesh->query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) {
        error = "the mesh query could not be made";
        return nullptr;
    }
    mesh->filter_ = std::make_unique<dtQueryFilter>();
    return mesh;
}

NavMesh::~NavMesh() {
    // The query keeps a pointer to the mesh, so it goes first. Either may be null here after a
    // failed FromData.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::Nearest(Vector3 point, Vector3 halfExtents, NavPoint& out) const {
    dtPolyRef ref = 0;
    float nearest[3];
    // The search also succeeds when the box holds no polygon, leaving ref at 0, so both are
    // tested. On failure out stays as it was.
    if (dtStatusFailed(query_->findNearestPoly(Raw(point), Raw(halfExtents), filter_.get(), &ref, nearest)) || !ref)
        return false;
    out.position = Vector3(nearest[0], nearest[1], nearest[2]);
    out.polygon = ref;
    return true;
}

float NavMesh::PathLength(const NavPoint& from, const NavPoint& to) const {
    std::vector<dtPolyRef> path(kMaxPathPolygons);
    int count = 0;
    // For an unreachable goal Detour still succeeds, with a path to the closest polygon it got to,
    // and a path of more than 512 polygons is cut short. Only one that ends in the target's
    // polygon counts.
    if (dtStatusFailed(query_->findPath(from.polygon, to.polygon, Raw(from.position), Raw(to.position), filter_.get(),
                                        path.data(), &count, kMaxPathPolygons)) ||
        count == 0 || path[count - 1] != to.polygon)
        return -1.0f;
    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    query_->findStraightPath(Raw(from.position), Raw(to.position), path.data(), count, corners.data(), nullptr,
                             nullptr, &cornerCount, kMaxPathPolygons);
    float length = 0.0f;
    // Corner i starts at float i * 3. Corners (0,0,0), (3,0,0), (3,0,4) add 3 and 4 to give 7;
    // fewer than two corners give 0.
    for (int i = 1; i < cornerCount; ++i) {
        Vector3 a(corners[i * 3 - 3], corners[i * 3 - 2], corners[i * 3 - 1]);
        Vector3 b(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        length += Vector3::Distance(a, b);
    }
    return length;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

NavMesh::Surface NavMesh::Triangles() const {
    Surface out;
    int polygon = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        // The polygon number runs on from tile to tile, while p starts again in each.
        for (int p = 0; p < tile->header->polyCount; ++p, ++polygon) {
            const dtPoly& poly = tile->polys[p];
            const dtPolyDetail& detail = tile->detailMeshes[p];
            auto corner = [&](unsigned char index) {
                // Detail indices count the polygon's own corners first, then its extra height
                // vertices. With 5 corners and vertBase 20, index 7 is detail vertex 22, which
                // starts at float 66.
                const float* v = index < poly.vertCount
                                     ? &tile->verts[poly.verts[index] * 3]
                                     : &tile->detailVerts[(detail.vertBase + index - poly.vertCount) * 3];
                return Vector3(v[0], v[1], v[2]);
            };
            for (int i = 0; i < detail.triCount; ++i) {
                // Four bytes per triangle: three corner indices, then edge flags that are not
                // needed here.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + i) * 4];
                Vector3 a = corner(tri[0]), b = corner(tri[1]), c = corner(tri[2]);
                // A normal pointing down means the winding is reversed; swapping two corners turns
                // the face up.
                if (Vector3::Cross(b - a, c - a).y < 0.0f) std::swap(b, c);
                out.corners.insert(out.corners.end(), {a, b, c});
                out.polygons.push_back(polygon);
            }
        }
    }
    return out;
}

}  // namespace mw
