/*
 * Gives out the shared mesh until a caller asks for a changeable one, then copies it once; SetMesh
 * makes sharing start again.
 */
#include "platform/render/mesh_filter.h"

namespace mw {

MW_REGISTER_TYPE(MeshFilter);

Mesh* MeshFilter::mesh() {
    if (!ownsMesh_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return sharedMesh.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    ownsMesh_ = false;
}

}  // namespace mw
