/*
 * Keeps the chosen skin index, the model built for it and the saved value in step. Awake restores
 * the index from the store, then Start builds the model through SetNewSkin, which also writes the
 * index back. Later changes should go through SetNewSkin too, since assigning indexSkin directly
 * neither rebuilds the model nor saves.
 */
#include "game/economy/monowheel_skins.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(MonowheelSkins);

void MonowheelSkins::Awake() {
    if (!_skinSpawner) _skinSpawner = gameObject()->GetComponent<SkinSpawner>();
    LoadSave();
}

void MonowheelSkins::Start() { SetNewSkin(indexSkin); }

SO_MonowheelSkin* MonowheelSkins::GetSkin() const {
    if (!IsValidIndex(indexSkin)) return skins.empty() ? nullptr : skins.front();
    return skins[indexSkin];
}

bool MonowheelSkins::SetNewSkin(int index) {
    // Refused before any state changes, so a bad index leaves the old model and the stored index
    // in place.
    if (!IsValidIndex(index) || !skins[index]) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] MonowheelSkins: no skin ", index, " among ", skins.size()));
        return false;
    }
    indexSkin = index;
    if (_skin) Object::Destroy(_skin.get());
    // Cleared first, so that a missing spawner leaves no reference to the destroyed model.
    _skin = nullptr;
    if (_skinSpawner) _skin = _skinSpawner->GetSpawnSkin(skins[index]->skinPrefab, skins[index]->scale);
    else Log::Error(Log::Cat("[", gameObject()->name(), "] MonowheelSkins without SkinSpawner"));
    Save();
    return true;
}

// A damaged store may hold any number: it falls back to the first skin.
void MonowheelSkins::LoadSave() {
    int stored = SaveSystem::Load<int>("indexSkin", indexSkin);
    if (!IsValidIndex(stored)) {
        Log::Warning(Log::Cat("MonowheelSkins: stored \"indexSkin\" ", stored, " is outside 0 to ",
                              static_cast<int>(skins.size()) - 1, "; showing skin 0"));
        // With no skins at all, 0 is still invalid; SetNewSkin in Start then logs an error and
        // builds nothing.
        stored = 0;
    }
    indexSkin = stored;
}

void MonowheelSkins::Save() const { SaveSystem::Save("indexSkin", indexSkin); }

}  // namespace mw
