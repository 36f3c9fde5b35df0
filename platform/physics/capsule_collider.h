#pragma once
#include "platform/physics/collider.h"

namespace mw {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider : public Collider {
    MW_TYPE(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 lossyScale) const override;
    void AddShapeParameters(ShapeKey& key) const override {
        key.Add({radius, height, static_cast<float>(direction)});
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &CapsuleCollider::center).Field("isTrigger", &CapsuleCollider::isTrigger)
            .Field("material", &CapsuleCollider::material).Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height).Field("direction", &CapsuleCollider::direction);
    }

protected:
    bool ClosestPointWorld(Vector3 position, Vector3& out) const override;

private:
    int axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
    // World-scaled radius and half length of the middle segment.
    void ScaledSize(Vector3 lossyScale, float& radiusOut, float& halfSegment) const;
};

}  // namespace mw
