#include "game/rider/character_ragdoll.h"

#include "platform/core/serializer.h"
#include "platform/physics/physics.h"

namespace mw {
MW_REGISTER_TYPE(CharacterRagdoll);

void CharacterRagdoll::RagdollActive() {
    for (const Ref<Rigidbody>& bone : bones)
        if (bone) bone->isKinematic = false;
    // The bodies turn dynamic in the world first; a kinematic one would drop the impulse.
    Physics::SyncTransforms();
    for (const Ref<Rigidbody>& bone : bones)
        if (bone) bone->AddForce(kBoneImpulse, ForceMode::Impulse);
}

}  // namespace mw
