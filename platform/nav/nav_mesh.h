#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace mw {

// A point on the navigation mesh and the polygon it lies on.
struct NavPoint {
    Vector3 position;
    unsigned polygon = 0;  // Detour polygon reference; 0: none
};

// A Detour navigation mesh made from built (or cached) tile data, with a query object for it.
class NavMesh {
public:
    // Null, with the reason in error, when Detour refuses the data.
    static std::unique_ptr<NavMesh> FromData(const std::vector<uint8_t>& data, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The mesh point nearest to point inside the box of halfExtents about it; false when there is none.
    bool Nearest(Vector3 point, Vector3 halfExtents, NavPoint& out) const;
    // Length of the shortest path between two mesh points along the mesh; negative when there is none.
    float PathLength(const NavPoint& from, const NavPoint& to) const;

    int polygonCount() const;
    // The surface as triangles, for drawing: three corners each (front facing up), and the polygon
    // each triangle belongs to.
    struct Surface {
        std::vector<Vector3> corners;
        std::vector<int> polygons;
    };
    Surface Triangles() const;
    const std::vector<uint8_t>& data() const { return data_; }

    dtNavMesh& detour() { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh() = default;
    std::vector<uint8_t> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace mw
