#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/rng.h"
#include "platform/core/scene.h"
#include "platform/core/scene_world.h"

namespace mw {

class Resources;
class AsyncOperation;

struct EngineConfig {
    double frameSeconds = 1.0 / 60.0;  // length of a frame on the simulated clock
    bool realClock = false;            // measure frames on the wall clock (a window)
    uint32_t seed = 0;
    std::string assetDir;              // empty: the project's assets folder
};

// Owns the loop, the clock, the scenes and the engine-wide systems. One engine
// is current at a time; the static facades (Time, SceneManager, Random) use it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Rng& rng() { return rng_; }
    Resources& resources() { return *resources_; }
    Scene& activeScene() { return *scene_; }

    // Runs one frame: physics steps, input, per-frame callbacks, coroutines,
    // tweens, after-frame callbacks, drawing, removal of destroyed objects, scene change.
    void Frame();
    void Frame(double frameSeconds);  // with an explicit frame length (unscaled seconds)

    // Scenes: by build index or name. The change happens at the end of the frame.
    int sceneCount() const;
    int SceneIndexOf(const std::string& name) const;  // -1 if absent
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    AsyncOperation* LoadSceneAsync(int buildIndex);
    // Loads a scene at once (before the first frame); false with the error logged if it fails.
    bool LoadSceneNow(int buildIndex);
    // An empty scene for tests and tools.
    Scene& ResetScene(const std::string& name = "Empty");
    const std::string& lastSceneError() const { return lastSceneError_; }

    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = system.get();
        AddSystem(typeid(S), std::move(system));
        return *raw;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& [type, system] : systems_)
            if (type == typeid(S)) return static_cast<S*>(system.get());
        return nullptr;
    }
    template <class S>
    S& GetOrAddSystem() {
        if (S* s = FindSystem<S>()) return *s;
        return AddSystem<S>();
    }

    void SetApplicationFocus(bool hasFocus);
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void RunPhase(FramePhase phase, float deltaSeconds);
    void RunPhysicsSteps();
    void ApplyPendingScene();
    bool BuildScene(int buildIndex);

    EngineConfig config_;
    Clock clock_;
    Rng rng_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> buildScenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    // The systems in their order, made anew when one is added: a phase keeps the list it started with,
    // so a system added meanwhile joins from the next phase on.
    using SystemOrder = std::shared_ptr<const std::vector<EngineSystem*>>;
    SystemOrder systemOrder_ = std::make_shared<const std::vector<EngineSystem*>>();
    int pendingScene_ = -1;
    std::vector<std::unique_ptr<AsyncOperation>> pendingOperations_;
    std::vector<std::unique_ptr<AsyncOperation>> finishedOperations_;
    std::string lastSceneError_;
    std::chrono::steady_clock::time_point lastFrameStart_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace mw
