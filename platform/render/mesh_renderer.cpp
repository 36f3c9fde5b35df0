/*
 * Looks up the sibling filter's current mesh on each call; no filter means null.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh_filter.h"

namespace mw {

MW_REGISTER_TYPE(MeshRenderer);

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

}  // namespace mw
