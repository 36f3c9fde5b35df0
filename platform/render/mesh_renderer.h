#pragma once
#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"

namespace mw {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
    MW_TYPE(MeshRenderer)
public:
    const Mesh* drawMesh() const override;

    template <class R>
    static void Reflect(R& r) {
        ReflectRenderer(r);
    }
};

}  // namespace mw
