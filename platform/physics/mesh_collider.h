#pragma once
#include "platform/physics/collider.h"

namespace mw {

// A collision mesh from vertex and triangle-index arrays. Convex meshes are hulls of the vertices;
// a non-convex mesh is a triangle mesh and only collides while static or kinematic.
class MeshCollider : public Collider {
    MW_TYPE(MeshCollider)
public:
    bool convex = false;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three indices per triangle

    // Replaces the mesh at run time.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    void AddShapeParameters(ShapeKey& key) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &MeshCollider::center).Field("isTrigger", &MeshCollider::isTrigger)
            .Field("material", &MeshCollider::material).Field("convex", &MeshCollider::convex)
            .Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
    }

private:
    int version_ = 0;
};

}  // namespace mw
