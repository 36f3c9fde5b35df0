/*
 * Keeps the saved position within a group of five levels and draws it in the lobby. Start loads
 * the state and, only when isLobby is set, shows it through CheckProgress. A win goes through
 * UpdateProgress, which changes and saves the state without redrawing it.
 */
#include "game/flow/road_map.h"

#include <algorithm>

#include "game/flow/saved_number.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(RoadMap);

void RoadMap::Start() {
    // UpdateProgress may have run first and loaded already.
    if (!loaded_) LoadProgress();
    if (isLobby) CheckProgress();
}

void RoadMap::LoadProgress() {
    lvlsNumbers = SaveSystem::Load("lvlsNumbers", lvlsNumbers);
    if (std::any_of(lvlsNumbers.begin(), lvlsNumbers.end(), [](int number) { return number < 0; })) {
        Log::Warning("Saved \"lvlsNumbers\" holds a negative level number; showing 0 there");
        for (int& number : lvlsNumbers) number = std::max(number, 0);
    }
    // Stored under its own key because LevelController saves a different number as "indexLvl".
    indexLvl = SavedNumber::LoadInRange(kPositionKey, indexLvl, 0, kLastPosition);
    progressValue = SavedNumber::LoadInRange("progressValue", progressValue, 0.0f, 1.0f);
    loaded_ = true;
}

void RoadMap::SaveProgress() {
    SaveSystem::Save("lvlsNumbers", lvlsNumbers);
    SaveSystem::Save(kPositionKey, indexLvl);
    SaveSystem::Save("progressValue", progressValue);
}

void RoadMap::CheckProgress() {
    if (sliderProgress) sliderProgress->SetValue(progressValue);
    for (size_t i = 0; i < textLevelCounter.size() && i < lvlsNumbers.size(); ++i)
        if (textLevelCounter[i]) textLevelCounter[i]->SetText(std::to_string(lvlsNumbers[i]));
    // A damaged saved position marks no more markers than there are.
    int passed = std::clamp(indexLvl, 0, static_cast<int>(std::min(textLevelCounter.size(), arrows.size())));
    // With indexLvl 2, labels 0 and 1 give way to their arrows and MarkCurrent gets 2, the first
    // marker still open.
    for (int i = 0; i < passed; ++i) {
        if (textLevelCounter[i]) textLevelCounter[i]->gameObject()->SetActive(false);
        if (arrows[i]) arrows[i]->gameObject()->SetActive(true);
    }
    MarkCurrent(passed);
}

// The highlight moves onto the marker of the first level not passed (a label's parent is its marker).
void RoadMap::MarkCurrent(int passed) {
    if (!currentMarker) return;
    bool onMap = passed < static_cast<int>(textLevelCounter.size()) && textLevelCounter[passed];
    GameObject* marker = onMap ? textLevelCounter[passed]->gameObject()->parentObject() : nullptr;
    RectTransform* rect = marker ? marker->GetComponent<RectTransform>() : nullptr;
    // With no marker to stand on, because every label is passed, the entry is null or its parent
    // has no RectTransform, the highlight is hidden.
    currentMarker->gameObject()->SetActive(rect != nullptr);
    if (rect) currentMarker->anchoredPosition = rect->anchoredPosition;
}

void RoadMap::UpdateProgress() {
    // A level won before this road map's first frame still advances from the saved state.
    if (!loaded_) LoadProgress();
    indexLvl += 1;
    progressValue += kProgressPerLevel;
    // The fifth win takes indexLvl from 4 to 5, past the last position, so a new group begins:
    // labels 1 to 5 become 6 to 10 and the index returns to 0. The bar restarts at 0.18, and four
    // more wins bring it to 0.9, within the 0 to 1 that LoadProgress accepts.
    if (indexLvl > kLastPosition) {
        progressValue = kProgressPerLevel;
        for (int& number : lvlsNumbers) number = SavedNumber::AddSaturated(number, kGroupSize);
        indexLvl = 0;
    }
    SaveProgress();
}

}  // namespace mw
