/*
 * Stores the firing flag and sets the matching animator trigger; no shot is fired here.
 */
#include "game/rider/gun.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(Gun);

void Gun::SetShooting(bool canShooting) {
    isShooting = canShooting;
    if (anim) anim->SetTrigger(canShooting ? "Open" : "Close");
}

}  // namespace mw
