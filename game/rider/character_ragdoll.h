#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace mw {

// The rider's ragdoll: bones stay kinematic while the rider sits on the monowheel.
class CharacterRagdoll : public Component {
    MW_TYPE(CharacterRagdoll)
public:
    static constexpr Vector3 kBoneImpulse{8.0f, 0.0f, 8.0f};  // N·s, world axes

    std::vector<Ref<Rigidbody>> bones;

    // Every bone becomes dynamic and is thrown by kBoneImpulse.
    void RagdollActive();

    template <class R>
    static void Reflect(R& r) {
        r.Field("bones", &CharacterRagdoll::bones).Method("RagdollActive", &CharacterRagdoll::RagdollActive);
    }
};

}  // namespace mw
