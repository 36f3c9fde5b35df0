/*
 * Registers the NavMeshSurface component type, which has no settings to serialize.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(NavMeshSurface);

}  // namespace mw
