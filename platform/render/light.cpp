/*
 * Adds a light to its scene's RenderWorld list when enabled and removes it when disabled,
 * mirroring how cameras register.
 */
#include "platform/render/light.h"

#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/render/render_world.h"

namespace mw {

MW_REGISTER_TYPE(Light);

void Light::OnEnable() { RenderWorld::Register(gameObject()->scene()->GetWorld<RenderWorld>().lights, this); }

void Light::OnDisable() { RenderWorld::Unregister(gameObject()->scene()->GetWorld<RenderWorld>().lights, this); }

}  // namespace mw
