/*
 * Describes a sphere collider by a single radius, kept unscaled both in the field and in the shape
 * key; the object's scale reaches CreateShape separately.
 */
#pragma once
#include "platform/physics/collider.h"

namespace mw {

class SphereCollider : public Collider {
    MW_TYPE(SphereCollider)
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    void AddShapeParameters(ShapeKey& key) const override { key.Add({radius}); }
    static float ScaledRadius(float radius, Vector3 lossyScale);

    template <class R>
    static void Reflect(R& r) {
        // Inherited fields are listed here as well, since this Reflect calls no base version.
        r.Field("center", &SphereCollider::center).Field("isTrigger", &SphereCollider::isTrigger)
            .Field("material", &SphereCollider::material).Field("radius", &SphereCollider::radius);
    }

protected:
    bool ClosestPointWorld(Vector3 position, Vector3& out) const override;
};

}  // namespace mw
