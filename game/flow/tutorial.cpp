/*
 * Shows one panel of a list and steps to the next on ActivePart, storing the position reached. A
 * step past the last panel stores completion instead, and from then on Start and ActivePart return
 * at once.
 */
#include "game/flow/tutorial.h"

#include <algorithm>

#include "game/flow/saved_number.h"
#include "platform/core/game_object.h"
#include "platform/store/save_system.h"

namespace mw {

MW_REGISTER_TYPE(Tutorial);

// The panel reached is stored too, so a player who leaves the lobby half-way goes on from it.
void Tutorial::Start() {
    isCompletedTutorial = SaveSystem::Load("isCompletedTutorial", isCompletedTutorial);
    if (isCompletedTutorial) return;
    // An empty list gives 0 here instead of -1, which keeps the range for LoadInRange in order.
    int lastPart = std::max(0, static_cast<int>(tutorialParts.size()) - 1);
    index = SavedNumber::LoadInRange(kIndexKey, index, 0, lastPart);
    ShowPart(index);
}

void Tutorial::ShowPart(int part) {
    if (part >= 0 && part < static_cast<int>(tutorialParts.size()) && tutorialParts[part])
        tutorialParts[part]->SetActive(true);
}

void Tutorial::ActivePart() {
    if (isCompletedTutorial) return;
    for (auto& part : tutorialParts)
        if (part) part->SetActive(false);
    // With three panels, steps from 0 show 1 and 2; the third step reaches 3 and completes the
    // tutorial.
    index += 1;
    if (index >= 0 && index < static_cast<int>(tutorialParts.size())) {
        ShowPart(index);
        SaveSystem::Save(kIndexKey, index);
        return;
    }
    isCompletedTutorial = true;
    SaveSystem::Save("isCompletedTutorial", true);
}

}  // namespace mw
