#pragma once
#include <string>

namespace mw {

class Scene;
class AsyncOperation;

// Scene loading as game code calls it; the new scene replaces the current one at the end of the frame.
class SceneManager {
public:
    static Scene& GetActiveScene();
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static AsyncOperation* LoadSceneAsync(int buildIndex);
    static int sceneCountInBuildSettings();
};

}  // namespace mw
