#pragma once

namespace mw {

class Scene;

// The points of the frame at which engine services do their work.
enum class FramePhase {
    FixedStep,   // after the fixed-step callbacks of one physics step: the physics engine and contacts
    Input,       // before the per-frame callbacks
    Tweens,      // after coroutines
    Render,      // after the after-frame callbacks
    EndOfFrame,  // before destroyed objects are removed
};

// A per-scene service that talks to a library: the physics world, the navigation world.
// Created on first use through Scene::GetWorld and destroyed with its scene.
class SceneWorld {
public:
    virtual ~SceneWorld() = default;
    virtual void OnPhase(FramePhase /*phase*/, float /*deltaSeconds*/) {}
    // Before each batch of destroyed objects is removed, while they still exist; at least once at
    // the end of every frame. A Destroy made meanwhile joins the next batch.
    virtual void BeforeRemoval() {}
    // Order among worlds within a phase; lower runs first.
    virtual int order() const { return 0; }
};

// An engine-wide service: input, tweens, drawing, sound. Added to the engine by the executable or a test.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase /*phase*/, float /*deltaSeconds*/) {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual int order() const { return 0; }
};

}  // namespace mw
