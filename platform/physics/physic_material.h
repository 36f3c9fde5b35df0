#pragma once
#include "platform/core/data_asset.h"
#include "platform/core/serializer.h"

namespace mw {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider: friction and bounce. A data asset, or made in code.
// Bullet has one friction coefficient per contact: dynamicFriction; staticFriction is kept for data.
class PhysicMaterial : public DataAsset {
    MW_TYPE(PhysicMaterial)
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

    template <class R>
    static void Reflect(R& r) {
        r.Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .Field("staticFriction", &PhysicMaterial::staticFriction)
            .Field("bounciness", &PhysicMaterial::bounciness)
            .Field("frictionCombine", &PhysicMaterial::frictionCombine)
            .Field("bounceCombine", &PhysicMaterial::bounceCombine);
    }
};

}  // namespace mw
