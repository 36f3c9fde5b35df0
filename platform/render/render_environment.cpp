/*
 * Copies the component's fields into the environment settings of its scene's RenderWorld when
 * enabled; Apply overwrites whatever was there, so the last caller wins.
 */
#include "platform/render/render_environment.h"

#include "platform/core/scene.h"
#include "platform/core/serializer.h"

namespace mw {

MW_REGISTER_TYPE(RenderEnvironment);

void RenderEnvironment::OnEnable() { Apply(); }

void RenderEnvironment::Apply() {
    RenderEnvironmentSettings& s = gameObject()->scene()->GetWorld<RenderWorld>().environment;
    s.ambientSky = ambientSky;
    s.ambientGround = ambientGround;
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
}

}  // namespace mw
