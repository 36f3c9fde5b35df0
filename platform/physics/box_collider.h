/*
 * Declares a box collider whose size goes both into its Bullet shape and into the key that decides
 * when that shape is rebuilt.
 */
#pragma once
#include "platform/physics/collider.h"

namespace mw {

class BoxCollider : public Collider {
    MW_TYPE(BoxCollider)
public:
    // In local units; the transform's scale reaches CreateShape separately.
    Vector3 size = Vector3::one();

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    void AddShapeParameters(ShapeKey& key) const override { key.Add({size.x, size.y, size.z}); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &BoxCollider::center).Field("isTrigger", &BoxCollider::isTrigger)
            .Field("material", &BoxCollider::material).Field("size", &BoxCollider::size);
    }

protected:
    bool ClosestPointWorld(Vector3 position, Vector3& out) const override;
};

}  // namespace mw
