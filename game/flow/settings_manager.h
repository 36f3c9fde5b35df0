#pragma once
#include "platform/core/component.h"
#include "platform/core/serializer.h"

namespace mw {

// The settings screen's haptics switch: two faces, one shown at a time, and the saved flag.
class SettingsManager : public Component {
    MW_TYPE(SettingsManager)
public:
    Ref<GameObject> offVibrationButton;
    Ref<GameObject> onVibrationButton;
    bool isOffVibration = false;

    void Start() override;
    void OffAndOnVibration(bool isOff);
    void LoadSettings();
    void SaveSettings();

    template <class R>
    static void Reflect(R& r) {
        r.Field("offVibrationButton", &SettingsManager::offVibrationButton)
            .Field("onVibrationButton", &SettingsManager::onVibrationButton)
            .Field("isOffVibration", &SettingsManager::isOffVibration)
            .Method("OffAndOnVibration", &SettingsManager::OffAndOnVibration);
    }
};

}  // namespace mw
