/*
 * Switches the rider's timed weapons on and off and keeps their durations in the save store.
 * PairOf maps a type to its bar and weapon, so the switching methods need no cases of their own
 * and tolerate a missing half. Upgrades change the times in memory, and they reach the store when
 * SaveData runs.
 */
#include "game/rider/monowheel_boosters.h"

#include "game/flow/saved_number.h"
#include "game/rider/booster.h"
#include "platform/core/game_object.h"
#include "platform/core/serializer.h"
#include "platform/store/save_group.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(MonowheelBoosters);

void MonowheelBoosters::ActiveBooster(BoosterType type) {
    Pair pair = PairOf(type);
    if (pair.bar) {
        pair.bar->gameObject()->SetActive(true);
        pair.bar->SetupBooster();
    }
    if (pair.weapon) pair.weapon->SetActive(true);
    if (effectActive) effectActive->Play();
}

void MonowheelBoosters::DeactiveBooster(BoosterType type) {
    Pair pair = PairOf(type);
    if (pair.bar) pair.bar->gameObject()->SetActive(false);
    if (pair.weapon) pair.weapon->SetActive(false);
}

bool MonowheelBoosters::IsActive(BoosterType type) const {
    GameObject* weapon = PairOf(type).weapon;
    // The state is read from the weapon object itself, so there is no separate flag to keep in
    // step; a type without a weapon counts as inactive.
    return weapon && weapon->activeSelf();
}

// A damaged store may hold a negative, huge or non-finite time: it is brought into range.
void MonowheelBoosters::LoadData() {
    timeBoostRocket = SavedNumber::LoadInRange("timeBoostRocket", timeBoostRocket, 0.0f, kMaxTime);
    timeBoostMine = SavedNumber::LoadInRange("timeBoostMine", timeBoostMine, 0.0f, kMaxTime);
    timeBoostBlades = SavedNumber::LoadInRange("timeBoostBlades", timeBoostBlades, 0.0f, kMaxTime);
}

void MonowheelBoosters::SaveData() {
    // Opened before the first Save and committed after the last, so the three times belong to one
    // group.
    SaveGroup group;
    SaveSystem::Save("timeBoostRocket", timeBoostRocket);
    SaveSystem::Save("timeBoostMine", timeBoostMine);
    SaveSystem::Save("timeBoostBlades", timeBoostBlades);
    group.Commit();
}

MonowheelBoosters::Pair MonowheelBoosters::PairOf(BoosterType type) const {
    switch (type) {
        case BoosterType::Rocket: return {rocketBoosterSlider.get(), rocketLauncherBooster.get()};
        case BoosterType::Mine: return {mineBoosterSlider.get(), mineLauncherBooster.get()};
        case BoosterType::Blades: return {bladeBoosterSlider.get(), bladeBooster.get()};
    }
    return {nullptr, nullptr};
}

}  // namespace mw
