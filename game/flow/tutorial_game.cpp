/*
 * Shows one hint until the first touch, then a second one for a few seconds after a pause.
 * Completion is stored as soon as Start runs, so a player who leaves before touching anything will
 * not get the hints again.
 */
#include "game/flow/tutorial_game.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/store/save_system.h"
#include "platform/ui/ui_system.h"

namespace mw {

MW_REGISTER_TYPE(TutorialGame);

void TutorialGame::Start() {
    bool wasCompleted = SaveSystem::Load("isCompleted", isCompleted);
    if (wasCompleted)
        Object::Destroy(gameObject());
    else
        SetPart(0, true);
    isCompleted = true;
    SaveSystem::Save("isCompleted", true);
}

void TutorialGame::SetPart(size_t part, bool shown) {
    if (part < parts.size() && parts[part]) parts[part]->SetActive(shown);
}

void TutorialGame::Update() {
    // isClicked lets a single touch through, so the coroutine starts once.
    if (isClicked || !FirstTouch()) return;
    isClicked = true;
    SetPart(0, false);
    StartCoroutine(ShowSecondHint());
}

// The first touch of the game (not a press on a button), or on a keyboard the first riding key.
bool TutorialGame::FirstTouch() {
    if (Input::GetMouseButtonDown(0)) return !UiSystem::Get().eventSystem().pressTakenByWidget();
    return Input::GetAxisRaw("Horizontal") != 0.0f || Input::GetAxisRaw("Vertical") != 0.0f;
}

Coroutine TutorialGame::ShowSecondHint() {
    // Counted from the first touch in game time, the second hint appears at 5.5 s and goes at 9 s.
    co_await WaitForSeconds(5.5f);
    SetPart(1, true);
    co_await WaitForSeconds(3.5f);
    SetPart(1, false);
}

}  // namespace mw
