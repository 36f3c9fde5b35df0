/*
 * Registers the NavMeshWalkable component type, which has no settings to serialize.
 */
#include "platform/nav/nav_mesh_walkable.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(NavMeshWalkable);

}  // namespace mw
