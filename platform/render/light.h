#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"

namespace mw {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light. The first directional light is the sun (it alone casts shadows);
// point and spot lights light what is within range.
class Light : public Component {
    MW_TYPE(Light)
public:
    LightType lightType = LightType::Point;  // "lightType" in data ("type" names the component)
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // metres
    float spotAngle = 30.0f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("lightType", &Light::lightType)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range)
            .Field("spotAngle", &Light::spotAngle)
            .Field("shadows", &Light::shadows);
    }
};

}  // namespace mw
