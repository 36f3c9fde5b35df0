#include "platform/physics/physic_material.h"

#include <algorithm>

namespace mw {

MW_REGISTER_TYPE(PhysicMaterial);

// The stronger mode of the two wins, in the order Average < Minimum < Multiply < Maximum.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return 0.5f * (a + b);
}

}  // namespace mw
