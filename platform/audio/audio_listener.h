#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// The ears of the scene, usually on the camera. With several enabled, the one enabled last
// hears; without one, 3D sounds are heard from the world origin, facing +z.
class AudioListener : public Component {
    MW_TYPE(AudioListener)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mw
