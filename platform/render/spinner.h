#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"

namespace mw {

// Turns its object at a constant rate about a local axis (props, check scenes).
class Spinner : public Component {
    MW_TYPE(Spinner)
public:
    Vector3 axis = Vector3::up();
    float degreesPerSecond = 90.0f;

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("axis", &Spinner::axis).Field("degreesPerSecond", &Spinner::degreesPerSecond);
    }
};

}  // namespace mw
