#pragma once
#include "platform/physics/collider.h"

namespace mw {

class TerrainData;

// A height field from TerrainData; the object's position is the terrain's corner (x, z minimum, height 0).
class TerrainCollider : public Collider {
    MW_TYPE(TerrainCollider)
public:
    TerrainData* terrainData = nullptr;

    // Weights of each texture layer in the alphamap cell under a world position.
    std::vector<float> GetLayerWeights(Vector3 worldPosition) const;
    int GetDominantLayer(Vector3 worldPosition) const;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    void AddShapeParameters(ShapeKey& key) const override;
    Vector3 ShapeOrigin(Vector3 lossyScale) const override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("isTrigger", &TerrainCollider::isTrigger).Field("material", &TerrainCollider::material)
            .Field("terrainData", &TerrainCollider::terrainData);
    }

private:
    Vector3 LocalOf(Vector3 worldPosition) const;
};

}  // namespace mw
