/*
 * Forwards each call to the engine that Engine::Current() returns and keeps no state of its own,
 * so the result depends on which engine is current.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"

namespace mw {

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
void SceneManager::LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) { return Engine::Current().LoadSceneAsync(buildIndex); }
int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }

}  // namespace mw
