/*
 * Registers the launcher's component, which holds data and has no behaviour.
 */
#include "game/rider/rocket_launcher.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(RocketLauncher);
}  // namespace mw
