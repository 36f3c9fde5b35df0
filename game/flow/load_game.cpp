/*
 * Chooses the scene to open from a saved launch flag, then loads it asynchronously from a
 * coroutine.
 */
#include "game/flow/load_game.h"

#include "platform/core/async_operation.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/serializer.h"
#include "platform/store/save_system.h"

namespace mw {
MW_REGISTER_TYPE(LoadGame);

void LoadGame::Start() {
    isFirstLoad = SaveSystem::Load("isFirstLoad", isFirstLoad);
    // True means the first launch is already behind, so only false diverts to the level scene. The
    // flag is saved before loading begins, so quitting during the load still counts as a launch.
    if (!isFirstLoad) {
        indexScene = kLevelScene;
        isFirstLoad = true;
        SaveSystem::Save("isFirstLoad", isFirstLoad);
    }
    StartCoroutine(LoadAsync());
}

Coroutine LoadGame::LoadAsync() {
    co_await NextFrame();
    AsyncOperation* loading = SceneManager::LoadSceneAsync(indexScene);
    if (!loading) {
        Log::Error(Log::Cat("LoadGame: indexScene ", indexScene, " is not a scene of the build (0 to ",
                            SceneManager::sceneCountInBuildSettings() - 1, ")"));
        co_return;
    }
    while (!loading->isDone()) co_await NextFrame();
}

}  // namespace mw
