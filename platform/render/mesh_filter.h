#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh.h"
#include "platform/render/render_serializers.h"

namespace mw {

// Holds the mesh a MeshRenderer on the same object draws. Data: {"mesh": "cube"}.
class MeshFilter : public Component {
    MW_TYPE(MeshFilter)
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy of the mesh, made on first use, so it can be changed
    // (deformed) without changing every other user of the shared one.
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

    template <class R>
    static void Reflect(R& r) {
        r.Field("mesh", &MeshFilter::sharedMesh);
    }

private:
    bool ownsMesh_ = false;
};

}  // namespace mw
