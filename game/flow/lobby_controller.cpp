/*
 * Starts the drive-off effects and two independent timers on one press: the loading screen appears
 * after 1.0 s and the level loads after 2.3 s, leaving it up for about 1.3 s.
 */
#include "game/flow/lobby_controller.h"

#include "game/flow/ui_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/serializer.h"

namespace mw {
MW_REGISTER_TYPE(LobbyController);

void LobbyController::GO() {
    if (animMonowheel) animMonowheel->SetTrigger("Move");
    if (effect) effect->gameObject()->SetActive(true);
    if (UIManager* ui = UIManager::Instance()) ui->GameScreen(false);
    StartCoroutine(ShowLoadScreen());
    StartCoroutine(LoadLevel());
}

Coroutine LobbyController::ShowLoadScreen() {
    co_await WaitForSeconds(kLoadScreenDelaySeconds);
    if (UIManager* ui = UIManager::Instance()) ui->LoadScreen(true);
}

Coroutine LobbyController::LoadLevel() {
    co_await WaitForSeconds(kLoadLevelDelaySeconds);
    // The grid must be stored before the scene change, while the lobby's objects still exist.
    if (_gridMonowheels) _gridMonowheels->SavedGrid();
    SceneManager::LoadScene(kLevelScene);
}

}  // namespace mw
