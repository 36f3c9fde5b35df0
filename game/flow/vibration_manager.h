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

    // Reads the stored switch at once (when a store is open), so pulses before the settings' first
    // frame obey it.
    void Awake() override;
    void SpawnVibration();  // heavy: a grid unit is placed
    void ShotVibration();   // medium: a shot hits an enemy
    void KillVibration();   // heavy: the riding monowheel hits something
    void PurchaseVibration();  // heavy: a booster upgrade is bought
    void RefusedVibration();   // medium: a purchase is refused
    void SetIsOffVibration(bool isOff) { isOffVibration = isOff; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("isOffVibration", &VibrationManager::isOffVibration);
    }

private:
    static inline Ref<VibrationManager> instance_;
};

}  // namespace mw
