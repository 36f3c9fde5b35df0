/*
 * Drives the frame loop: due physics steps run first, then input, updates, tweens and rendering,
 * and last the removal of destroyed objects and a requested scene change. In each phase the
 * scene's worlds run before the systems. LoadScene only queues a change for the end of the frame,
 * while LoadSceneNow and ResetScene replace the scene at once. Frame and LoadSceneNow make this
 * engine the current one while they run, then put the former one back.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/async_operation.h"
#include "platform/core/data_loader.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

#ifndef MW_DEFAULT_ASSET_DIR
#define MW_DEFAULT_ASSET_DIR "assets"
#endif

namespace mw {

namespace {
Engine* current = nullptr;
}

// rng_ takes its seed from config_, not from the moved-from parameter, so config_ must stay
// declared before rng_.
Engine::Engine(EngineConfig config) : config_(std::move(config)), rng_(config_.seed), previous_(current) {
    if (config_.assetDir.empty()) config_.assetDir = MW_DEFAULT_ASSET_DIR;
    // Set before the resources and the scene are made, so code they run can already ask for the
    // current engine.
    current = this;
    resources_ = std::make_unique<Resources>(config_.assetDir);
    const Json& project = resources_->project();
    // A build index is a position among the text entries alone: ["A", 5, "B"] gives B index 1.
    if (auto scenes = project.find("scenes"); scenes != project.end() && scenes->is_array())
        for (const Json& s : *scenes)
            if (s.is_string()) buildScenes_.push_back(s.get<std::string>());
    scene_ = std::make_unique<Scene>("Empty", -1);
    lastFrameStart_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // Systems let go of the scene while it still exists, and the scene goes before the systems, so
    // its teardown can still reach them.
    for (auto& [type, system] : systems_) system->OnSceneUnloading(*scene_);
    scene_.reset();
    systems_.clear();
    // Nested engines must end in reverse order of creation, because previous_ is put back
    // unchecked.
    current = previous_;
}

Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    systems_.emplace_back(type, std::move(system));
    // A stable sort keeps systems of equal order in the order they were added. Sorting moves only
    // the owning pointers, so the raw pointers in older lists stay valid.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
    auto order = std::make_shared<std::vector<EngineSystem*>>();
    for (const auto& entry : systems_) order->push_back(entry.second.get());
    systemOrder_ = std::move(order);
}

void Engine::RunPhase(FramePhase phase, float deltaSeconds) {
    scene_->RunWorlds(phase, deltaSeconds);
    // The copy shares ownership of the list, which keeps it alive if a system adds another during
    // the loop.
    SystemOrder systems = systemOrder_;
    for (EngineSystem* system : *systems) system->OnPhase(phase, deltaSeconds);
}

void Engine::Frame() {
    if (!config_.realClock) {
        Frame(config_.frameSeconds);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
    // The first measured time would include everything since the constructor, so the first frame
    // uses the configured length.
    Frame(clock_.frameCount == 0 ? config_.frameSeconds : elapsed);
}

void Engine::RunPhysicsSteps() {
    // A frame of 1/60 as a double is slightly less than 1/60 as a float; without the margin that
    // step would slip to the next frame. The accumulator may end a hair below zero, which the next
    // frame makes up.
    const double epsilon = 1e-6;  // fixedDeltaTime is a float
    double frameTime = clock_.time;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 is carried over.
    while (clock_.fixedAccumulator + epsilon >= clock_.fixedDeltaTime) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        // During a step, time reads as the fixed time; the frame's own time is put back after the
        // loop, before Frame advances it.
        clock_.time = clock_.fixedTime;
        clock_.inFixedTimeStep = true;
        scene_->RunFixedUpdate();
        RunPhase(FramePhase::FixedStep, clock_.fixedDeltaTime);
        clock_.inFixedTimeStep = false;
        ++clock_.fixedStepCount;
    }
    clock_.time = frameTime;
}

void Engine::Frame(double frameSeconds) {
    Engine* outer = std::exchange(current, this);
    // The cap limits how many physics steps a long frame can cause. With a maximum of 0.1 and a
    // timeScale of 2, a frame of 0.5 adds 0.1 to unscaledTime, 0.2 to time and the full 0.5 to
    // realtimeSinceStartup.
    double unscaled = std::min<double>(frameSeconds, clock_.maximumDeltaTime);
    double scaled = unscaled * clock_.timeScale;
    clock_.unscaledDeltaTime = static_cast<float>(unscaled);
    clock_.frameSeconds = frameSeconds;
    clock_.unscaledTime += unscaled;
    clock_.realtimeSinceStartup += frameSeconds;
    clock_.fixedAccumulator += scaled;
    RunPhysicsSteps();

    clock_.time += scaled;
    clock_.deltaTime = static_cast<float>(scaled);
    RunPhase(FramePhase::Input, clock_.deltaTime);
    scene_->RunUpdate();
    scene_->RunCoroutines();
    RunPhase(FramePhase::Tweens, clock_.deltaTime);
    scene_->RunLateUpdate();
    RunPhase(FramePhase::Render, clock_.deltaTime);
    RunPhase(FramePhase::EndOfFrame, clock_.deltaTime);
    scene_->ProcessDestroyed();
    ++clock_.frameCount;
    // Comes last, so no callback of this frame runs after its scene has been replaced.
    ApplyPendingScene();
    current = outer;
}

int Engine::sceneCount() const { return static_cast<int>(buildScenes_.size()); }

int Engine::SceneIndexOf(const std::string& name) const {
    auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
    return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error(Log::Cat("Scene with build index ", buildIndex, " couldn't be loaded: the build has ", sceneCount(),
                            " scenes (0 to ", sceneCount() - 1, ")"));
        return false;
    }
    // A later request in the same frame overwrites this one, so the last one wins.
    pendingScene_ = buildIndex;
    return true;
}

bool Engine::LoadScene(const std::string& name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list");
        return false;
    }
    return LoadScene(index);
}

AsyncOperation* Engine::LoadSceneAsync(int buildIndex) {
    if (!LoadScene(buildIndex)) return nullptr;
    // The engine keeps ownership: the pointer is valid until the end of the frame after the scene
    // change, when finishedOperations_ is cleared.
    pendingOperations_.push_back(std::make_unique<AsyncOperation>());
    return pendingOperations_.back().get();
}

void Engine::ApplyPendingScene() {
    finishedOperations_.clear();  // done operations stay readable for one frame
    if (pendingScene_ < 0) return;
    // Reset before building, so a scene requested during the load is kept for the end of the next
    // frame.
    int index = std::exchange(pendingScene_, -1);
    BuildScene(index);
    for (auto& op : pendingOperations_) op->done_ = true;
    for (auto& op : pendingOperations_) finishedOperations_.push_back(std::move(op));
    pendingOperations_.clear();
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        lastSceneError_ = Log::Cat("no scene with build index ", buildIndex, " (the build list of ", config_.assetDir,
                                   "/project.json has ", sceneCount(), " scenes, 0 to ", sceneCount() - 1, ")");
        Log::Error(lastSceneError_);
        return false;
    }
    Engine* outer = std::exchange(current, this);
    bool ok = BuildScene(buildIndex);
    current = outer;
    return ok;
}

bool Engine::BuildScene(int buildIndex) {
    const std::string& name = buildScenes_[buildIndex];
    for (auto& [type, system] : systems_) system->OnSceneUnloading(*scene_);
    // Frees the old scene first; assigning alone would build the new one while the old one is
    // still alive.
    scene_.reset();
    scene_ = std::make_unique<Scene>(name, buildIndex);
    bool ok = true;
    std::string path = resources_->ScenePath(name);
    try {
        if (path.empty()) throw DataError("scene '" + name + "' has no file under " + config_.assetDir + "/scenes");
        DataLoader::LoadScene(*scene_, *resources_, path);
        lastSceneError_.clear();
    } catch (const DataError& e) {
        // After a DataError the new scene stays active with whatever was loaded, and the systems
        // are still told of it. Other exceptions pass through.
        lastSceneError_ = e.what();
        Log::Error(lastSceneError_);
        ok = false;
    }
    for (auto& [type, system] : systems_) system->OnSceneLoaded(*scene_);
    return ok;
}

Scene& Engine::ResetScene(const std::string& name) {
    for (auto& [type, system] : systems_) system->OnSceneUnloading(*scene_);
    scene_.reset();
    scene_ = std::make_unique<Scene>(name, -1);
    for (auto& [type, system] : systems_) system->OnSceneLoaded(*scene_);
    return *scene_;
}

void Engine::SetApplicationFocus(bool hasFocus) { scene_->BroadcastApplicationFocus(hasFocus); }

void Engine::RequestQuit(int exitCode) {
    // Only records the request; the current frame still runs to its end.
    quitRequested_ = true;
    exitCode_ = exitCode;
}

}  // namespace mw
