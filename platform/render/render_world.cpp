/*
 * Finds a scene's sun by scanning its lights in list order.
 */
#include "platform/render/render_world.h"

#include "platform/render/light.h"

namespace mw {

Light* RenderWorld::sun() const {
    for (Light* light : lights)
        if (light->lightType == LightType::Directional) return light;
    return nullptr;
}

}  // namespace mw
