#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class Monowheel;

// A trigger on the rider: a second in all of lying on "Ground" resets the monowheel.
class GroundCheck : public Component {
    MW_TYPE(GroundCheck)
public:
    static constexpr float kSecondsToReset = 1.0f;

    float timer = 0.0f;  // s on the ground, summed over separate contacts

    void Start() override;
    // Every step in touch counts, the first one too.
    void OnTriggerEnter(Collider& other) override { AddGroundTime(other); }
    void OnTriggerStay(Collider& other) override { AddGroundTime(other); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("timer", &GroundCheck::timer);
    }

private:
    void AddGroundTime(Collider& other);

    Ref<Monowheel> _monowheel;
};

}  // namespace mw
