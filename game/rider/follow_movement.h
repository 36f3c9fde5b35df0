#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Keeps its object at a target's position (when it has one), always facing the main camera.
class FollowMovement : public Component {
    MW_TYPE(FollowMovement)
public:
    Ref<Transform> target;  // may be absent

    void Start() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &FollowMovement::target);
    }
};

}  // namespace mw
