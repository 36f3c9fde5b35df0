/*
 * Declares a component whose data fields describe a scene's ambient light and fog, and which
 * pushes them to the RenderWorld as a copy, not a live link.
 */
#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_world.h"

namespace mw {

// Sets the scene's ambient light and fog while enabled.
class RenderEnvironment : public Component {
    MW_TYPE(RenderEnvironment)
public:
    void OnEnable() override;
    void Apply();  // again after changing fields

    template <class R>
    static void Reflect(R& r) {
        // These strings are the keys used in data, so renaming one breaks existing files.
        r.Field("ambientSky", &RenderEnvironment::ambientSky)
            .Field("ambientGround", &RenderEnvironment::ambientGround)
            .Field("fog", &RenderEnvironment::fog)
            .Field("fogColor", &RenderEnvironment::fogColor)
            .Field("fogStart", &RenderEnvironment::fogStart)
            .Field("fogEnd", &RenderEnvironment::fogEnd);
    }

    // Defaults come from a fresh RenderEnvironmentSettings, so fields absent from the data match
    // its values without repeating them here.
    Color ambientSky = RenderEnvironmentSettings().ambientSky;
    Color ambientGround = RenderEnvironmentSettings().ambientGround;
    bool fog = false;
    Color fogColor = RenderEnvironmentSettings().fogColor;
    float fogStart = RenderEnvironmentSettings().fogStart;
    float fogEnd = RenderEnvironmentSettings().fogEnd;
};

}  // namespace mw
