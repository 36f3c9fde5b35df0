#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class NavMeshAgent;

// Sends the agent on its object after a target every physics step: the test crowd of `nav.crowd`.
class NavChaser : public Component {
    MW_TYPE(NavChaser)
public:
    Ref<Transform> target;

    // Puts count capsule agents on the mesh in rows ahead of the target (spots off the mesh are skipped),
    // each chasing it; returns how many found room.
    static int SpawnCrowd(Transform& target, int count);

    void FixedUpdate() override;

    template <class R>
    static void Reflect(R&) {}
};

}  // namespace mw
