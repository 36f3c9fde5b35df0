/*
 * Turns game events into haptic impacts of fixed strength, all sent through Pulse, which drops
 * them while the switch is off. The switch is tested at each pulse, so a change counts from the
 * next one.
 */
#include "game/flow/vibration_manager.h"

#include "platform/core/engine.h"
#include "platform/services/haptics.h"
#include "platform/store/save_system.h"

namespace mw {

MW_REGISTER_TYPE(VibrationManager);

namespace {

void Pulse(bool isOff, HapticStyle style) {
    if (!isOff) Haptics::Impact(style);
}

}  // namespace

void VibrationManager::Awake() {
    instance_ = this;
    // With no SaveSystem found, the switch keeps the value it already has.
    if (Engine::Current().FindSystem<SaveSystem>()) isOffVibration = SaveSystem::Load("isOffVibration", isOffVibration);
}

void VibrationManager::SpawnVibration() { Pulse(isOffVibration, HapticStyle::Heavy); }
void VibrationManager::ShotVibration() { Pulse(isOffVibration, HapticStyle::Medium); }
void VibrationManager::KillVibration() { Pulse(isOffVibration, HapticStyle::Heavy); }
void VibrationManager::PurchaseVibration() { Pulse(isOffVibration, HapticStyle::Heavy); }
void VibrationManager::RefusedVibration() { Pulse(isOffVibration, HapticStyle::Medium); }

}  // namespace mw
