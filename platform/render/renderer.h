#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/render_serializers.h"

namespace mw {

class Mesh;

// Base of the components that draw a mesh with a material.
class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own copy of its material, made on first use (changes affect only it).
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

    // The mesh to draw, or null.
    virtual const Mesh* drawMesh() const = 0;
    // The mesh's bounds in world space (empty at the object's position without a mesh).
    Bounds bounds() const;
    // Inside the view of any enabled camera of the scene.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void ReflectRenderer(R& r) {
        r.Field("material", &Renderer::sharedMaterial)
            .Field("castShadows", &Renderer::castShadows)
            .Field("receiveShadows", &Renderer::receiveShadows);
    }

private:
    MaterialPropertyBlock propertyBlock_;
    bool ownsMaterial_ = false;
};

}  // namespace mw
