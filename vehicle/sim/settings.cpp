/*
 * Registers the settings asset with both asset types it points to fully defined.
 */
#include "vehicle/sim/settings.h"

#include "vehicle/sim/game_settings.h"
#include "vehicle/sim/resources_settings.h"

namespace mw {

MW_REGISTER_TYPE(Settings);

}  // namespace mw
