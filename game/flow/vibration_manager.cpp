/*
 * Sends one pulse of fixed strength per call; the off flag is read at each call, so a change takes
 * effect from the next pulse on.
 */
#include "game/flow/vibration_manager.h"

#include "platform/services/haptics.h"

namespace mw {

MW_REGISTER_TYPE(VibrationManager);

void VibrationManager::SpawnVibration() {
    if (!isOffVibration) Haptics::Impact(HapticStyle::Heavy);
}

void VibrationManager::ShotVibration() {
    if (!isOffVibration) Haptics::Impact(HapticStyle::Medium);
}

void VibrationManager::KillVibration() {
    if (!isOffVibration) Haptics::Impact(HapticStyle::Heavy);
}

}  // namespace mw
