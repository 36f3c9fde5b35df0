#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class Monowheel;

// The monowheel's contact trigger, sorting what it touches by tag. Water sends the vehicle back
// to its reset point.
class MonowheelCollision : public Component {
    MW_TYPE(MonowheelCollision)
public:
    int force = 1;  // damage dealt by running into an enemy or a boss

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("force", &MonowheelCollision::force);
    }

private:
    Ref<Monowheel> _monowheel;
};

}  // namespace mw
