#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace mw {

class Collider;
class Scene;

// The world-space triangles a navigation mesh is built from.
class NavGeometry {
public:
    std::vector<float> vertices;  // x, y, z of each vertex
    std::vector<int> triangles;   // three vertex indices per triangle, front faces clockwise seen from the front

    // The scene's static colliders (active, enabled, not triggers, with no enabled Rigidbody and no
    // NavMeshAgent on their object or above) on the layers of layerMask, and the meshes of active
    // NavMeshWalkable objects.
    static NavGeometry FromScene(const Scene& scene, int layerMask = -1);

    void AddCollider(const Collider& collider);
    void AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& localTriangles,
                 const Matrix4x4& localToWorld);
    void AddBox(Vector3 center, Vector3 size, const Matrix4x4& localToWorld);

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Bounds bounds() const;
    // A hash of every vertex and triangle: equal geometry gives an equal key.
    uint64_t ContentKey() const;

private:
    int AddVertex(Vector3 world);
    // A sphere of radius r about center stretched by halfSegment along axis (a capsule when > 0).
    void AddRound(Vector3 center, Vector3 axis, float radius, float halfSegment);
    void AddTerrain(const Collider& collider);
};

}  // namespace mw
