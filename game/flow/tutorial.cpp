/*
 * Shows the hint panels one at a time from index and saves a flag when the last is passed. The
 * index itself is not saved, so an unfinished tutorial begins again.
 */
#include "game/flow/tutorial.h"

#include "platform/core/game_object.h"
#include "platform/store/save_system.h"

namespace mw {

MW_REGISTER_TYPE(Tutorial);

void Tutorial::Start() {
    isCompletedTutorial = SaveSystem::Load("isCompletedTutorial", isCompletedTutorial);
    if (!isCompletedTutorial) ShowPart(index);
}

void Tutorial::ShowPart(int part) {
    if (part >= 0 && part < static_cast<int>(tutorialParts.size()) && tutorialParts[part])
        tutorialParts[part]->SetActive(true);
}

void Tutorial::ActivePart() {
    if (isCompletedTutorial) return;
    for (auto& part : tutorialParts)
        if (part) part->SetActive(false);
    index += 1;
    if (index >= 0 && index < static_cast<int>(tutorialParts.size())) {
        ShowPart(index);
        return;
    }
    // With three parts from index 0, the third call moves index to 3 and ends here.
    isCompletedTutorial = true;
    SaveSystem::Save("isCompletedTutorial", true);
}

}  // namespace mw
