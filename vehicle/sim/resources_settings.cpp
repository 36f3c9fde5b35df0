/*
 * Registers the asset type that holds the on-demand templates.
 */
#include "vehicle/sim/resources_settings.h"

namespace mw {

MW_REGISTER_TYPE(ResourcesSettings);

}  // namespace mw
