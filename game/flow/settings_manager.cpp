/*
 * Loads the vibration setting and applies it through OffAndOnVibration, which updates the buttons
 * and the vibration manager and saves the value.
 */
#include "game/flow/settings_manager.h"

#include "game/flow/vibration_manager.h"
#include "platform/core/game_object.h"
#include "platform/store/save_system.h"

namespace mw {

MW_REGISTER_TYPE(SettingsManager);

void SettingsManager::Start() {
    LoadSettings();
    // Uses the same path as a button press, so the loaded value is also written back.
    OffAndOnVibration(isOffVibration);
}

void SettingsManager::OffAndOnVibration(bool isOff) {
    isOffVibration = isOff;
    // Exactly one of the two buttons is active, if both are set.
    if (offVibrationButton) offVibrationButton->SetActive(isOff);
    if (onVibrationButton) onVibrationButton->SetActive(!isOff);
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->isOffVibration = isOff;
    SaveSettings();
}

void SettingsManager::LoadSettings() { isOffVibration = SaveSystem::Load("isOffVibration", isOffVibration); }

void SettingsManager::SaveSettings() { SaveSystem::Save("isOffVibration", isOffVibration); }

}  // namespace mw
