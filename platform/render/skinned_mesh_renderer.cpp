/*
 * Registers the component type, whose fields Reflect lists in the header.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(SkinnedMeshRenderer);

}  // namespace mw
