/*
 * Only registers the Level type; its accessor is inline in the class.
 */
#include "game/flow/level.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(Level);
}  // namespace mw
