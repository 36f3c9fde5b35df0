#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// Short haptic pulses on hits, kills and merges, unless the player switched them off.
class VibrationManager : public Component {
    MW_TYPE(VibrationManager)
public:
    static VibrationManager* Instance() { return instance_.get(); }

    bool isOffVibration = false;

    void Awake() override { instance_ = this; }
    void SpawnVibration();  // heavy: a grid unit is placed
    void ShotVibration();   // medium: a shot hits an enemy
    void KillVibration();   // heavy: the riding monowheel hits something
    void SetIsOffVibration(bool isOff) { isOffVibration = isOff; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("isOffVibration", &VibrationManager::isOffVibration);
    }

private:
    static inline Ref<VibrationManager> instance_;
};

}  // namespace mw
