/*
 * Builds the Bullet shape of a mesh from its vertex and index arrays, with the scale worked into
 * the points. The shape key holds the array sizes and a version, not the contents. New contents of
 * the same size are therefore noticed through SetMesh, which raises the version.
 */
#include "platform/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"

namespace mw {

MW_REGISTER_TYPE(MeshCollider);

namespace {
// A triangle-mesh shape that owns its triangles.
struct OwnedTriangles {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
// Bases are built in the order listed, so the triangles exist before Bullet's shape builds its
// tree from them, and they are freed after it.
class TriangleMeshShape : private OwnedTriangles, public btBvhTriangleMeshShape {
public:
    explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : OwnedTriangles{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};
}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++version_;
}

void MeshCollider::AddShapeParameters(ShapeKey& key) const {
    key.Add({convex ? 1.0f : 0.0f, static_cast<float>(vertices.size()), static_cast<float>(triangles.size()),
            static_cast<float>(version_)});
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 lossyScale) const {
    // Fewer than three indices make no triangle, so the vertices become a hull even with convex
    // off.
    if (convex || triangles.size() < 3) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vector3 v : vertices) hull->addPoint(ToBt(Vector3::Scale(v, lossyScale)), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    int count = static_cast<int>(vertices.size());
    // Indices after the last full triple are left out: 7 indices give triangles at i = 0 and i =
    // 3.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Error(Log::Cat("MeshCollider on '", gameObject()->name(), "': triangle ", i / 3,
                                " names a vertex outside 0..", count - 1, "; skipped"));
            continue;
        }
        mesh->addTriangle(ToBt(Vector3::Scale(vertices[a], lossyScale)), ToBt(Vector3::Scale(vertices[b], lossyScale)),
                          ToBt(Vector3::Scale(vertices[c], lossyScale)));
    }
    // With all triangles skipped there is nothing to build a tree from.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

}  // namespace mw
