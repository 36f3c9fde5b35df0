/*
 * Copies the target's position in LateUpdate and then turns to the main camera; with no target
 * only the turning remains.
 */
#include "game/rider/follow_movement.h"

#include "platform/core/serializer.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace mw {
MW_REGISTER_TYPE(FollowMovement);

void FollowMovement::Start() {
    if (target) transform()->SetParent(nullptr, true);
}

void FollowMovement::LateUpdate() {
    if (target) transform()->SetPosition(target->position());
    if (Camera* camera = Camera::main()) transform()->LookAt(camera->transform()->position());
}

}  // namespace mw
