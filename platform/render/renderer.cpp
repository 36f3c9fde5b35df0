/*
 * Gives a renderer its material, world bounds and visibility test, and keeps it in the scene's
 * RenderWorld between OnEnable and OnDisable, which is where SceneRenderer finds what to draw.
 */
#include "platform/render/renderer.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"

namespace mw {

// The copy replaces sharedMaterial itself, so drawing picks it up without another step.
// SetMaterial clears the flag, so the next call copies the new material.
Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    ownsMaterial_ = false;
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = drawMesh();
    if (!mesh) return Bounds(transform()->position(), Vector3::zero());
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    Vector3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero());
    // Bits 0, 1 and 2 choose hi for x, y and z, so corner 5 is (hi.x, lo.y, hi.z). Corner 0
    // already started the box.
    for (int corner = 1; corner < 8; ++corner) {
        Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        world.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return world;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || !drawMesh()) return false;
    Bounds box = bounds();
    for (Camera* camera : gameObject()->scene()->GetWorld<RenderWorld>().cameras)
        if (GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*camera), box)) return true;
    return false;
}

void Renderer::OnEnable() { RenderWorld::Register(gameObject()->scene()->GetWorld<RenderWorld>().renderers, this); }

void Renderer::OnDisable() {
    RenderWorld::Unregister(gameObject()->scene()->GetWorld<RenderWorld>().renderers, this);
}

}  // namespace mw
