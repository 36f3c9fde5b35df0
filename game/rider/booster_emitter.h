#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

class RocketLauncher;

// Fires its object's RocketLauncher template while the weapon is shown: one every interval seconds,
// thrown along the launch point's forward axis at launchSpeed, turned by up to spreadDegrees to a side.
class BoosterEmitter : public Component {
    MW_TYPE(BoosterEmitter)
public:
    float interval = 0.6f;       // s of game time between launches
    float launchSpeed = 18.0f;   // m/s along the launch point's forward axis (0: laid in place)
    float spreadDegrees = 6.0f;  // degrees either side

    void Awake() override;
    void OnEnable() override { timer_ = 0.0f; }
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("interval", &BoosterEmitter::interval)
            .Field("launchSpeed", &BoosterEmitter::launchSpeed)
            .Field("spreadDegrees", &BoosterEmitter::spreadDegrees);
    }

private:
    void Launch();

    Ref<RocketLauncher> launcher_;
    float timer_ = 0.0f;  // s since the last launch
};

}  // namespace mw
