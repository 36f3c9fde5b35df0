/*
 * Registers the skin asset type; the data itself is described by Reflect.
 */
#include "game/economy/so_monowheel_skin.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(SO_MonowheelSkin);
}  // namespace mw
