#pragma once
#include <memory>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"

namespace mw {

// A renderer with its own mesh and a list of bones. Vertices are not skinned:
// the mesh is drawn rigidly with the object's transform.
class SkinnedMeshRenderer : public Renderer {
    MW_TYPE(SkinnedMeshRenderer)
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    const Mesh* drawMesh() const override { return sharedMesh.get(); }

    template <class R>
    static void Reflect(R& r) {
        ReflectRenderer(r);
        r.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
            .Field("bones", &SkinnedMeshRenderer::bones)
            .Field("rootBone", &SkinnedMeshRenderer::rootBone);
    }
};

}  // namespace mw
