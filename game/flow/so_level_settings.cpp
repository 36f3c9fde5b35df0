/*
 * Registers the level data's type; its fields are described in the header.
 */
#include "game/flow/so_level_settings.h"

#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(SO_LevelSettings);
}  // namespace mw
