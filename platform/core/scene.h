#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_world.h"

namespace mw {

class Component;

// The objects of one loaded scene and their per-frame scheduling.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    // An object by name anywhere in the scene, or by path "Root/Child".
    GameObject* Find(const std::string& nameOrPath, bool includeInactive = false) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    int objectCount() const;
    // Changes whenever a component search could answer differently: objects created, reparented,
    // reordered among their siblings, activated or destroyed, components added, enabled, disabled
    // or destroyed. Cached searches compare it.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots_)
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (GameObject* root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
        return result;
    }

    // The scene's world of type W (physics, navigation), created on first use with W(Scene&).
    template <class W>
    W& GetWorld() {
        if (W* w = FindWorld<W>()) return *w;
        auto world = std::make_unique<W>(*this);
        W* raw = world.get();
        AddWorld(typeid(W), std::move(world));
        return *raw;
    }
    template <class W>
    W* FindWorld() const {
        for (const auto& [type, world] : worlds_)
            if (type == typeid(W)) return static_cast<W*>(world.get());
        return nullptr;
    }

    // Frame steps, called by the engine in its order.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunCoroutines();
    void RunWorlds(FramePhase phase, float deltaSeconds);
    void ProcessDestroyed();
    void BroadcastApplicationFocus(bool hasFocus);

    // Object building without callbacks (data loading); EndBatch wakes the active objects.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch(const std::vector<GameObject*>& roots);
    // Removes objects built in a failed batch without any callback.
    void DiscardBatch(const std::vector<GameObject*>& roots);

    // Used by objects and components.
    void RequestDestroy(Object* object, float delaySeconds);
    CoroutineHandle StartCoroutine(Component* owner, Coroutine coroutine);
    void StopCoroutine(Component* owner, CoroutineHandle handle);
    void StopAllCoroutines(Component* owner);
    void Invoke(Component* owner, const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(Component* owner, const std::string* method);
    bool IsInvoking(const Component* owner, const std::string& method) const;
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnReparented(GameObject* object, bool wasActiveInHierarchy);
    void OnSiblingsReordered() { ++hierarchyVersion_; }
    void OnComponentEnabledChanged(Component* component);
    int RootIndexOf(const GameObject* object) const;

private:
    struct RunningCoroutine {
        int id;
        Ref<Component> owner;
        Coroutine::Handle handle;
    };
    struct PendingInvoke {
        Ref<Component> owner;
        std::string method;
        double at;
        double repeatSeconds;  // negative: once
    };
    struct TimedDestroy {
        Ref<Object> object;
        double at;
    };

    void AddWorld(std::type_index type, std::unique_ptr<SceneWorld> world);
    void Wake(Component* component);
    void SetActiveTree(GameObject* object, bool active);
    void QueueStart(Component* component);
    void MarkForDestroy(Object* object);
    // What one destruction batch removes: whole objects (with their subtrees) and single components,
    // each marked as removing.
    struct Doomed {
        bool any = false;
        std::vector<GameObject*> owners;  // of the single components
        std::vector<Transform*> parents;  // that lose children, perhaps more than once
    };
    static void MarkRemoving(Object& object, Doomed& doomed);
    // Takes the object out of the hierarchy and marks its subtree for removal.
    void Detach(GameObject* object, Doomed& doomed);
    void RemoveDoomed(Doomed& doomed);
    void DisableAndDestroyCallbacks(GameObject* object);
    // Runs one step of a coroutine as the executing one; true when it ended or was stopped meanwhile.
    template <class Resume>
    bool ResumeAs(int id, const Component* owner, Resume resume);
    bool IsRunning(int coroutineId) const;
    template <class Match>
    void StopCoroutinesWhere(Match match);
    bool AdvanceCoroutine(Coroutine::Handle handle);  // true when it has ended
    bool ResumeCoroutine(Coroutine::Handle handle);
    void ArmWait(Coroutine::Handle handle);
    bool IsDue(CoroutineWait& wait) const;
    void DestroyCoroutineChain(Coroutine::Handle handle);
    void RunInvokes();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // in creation order
    // The components of those whose class has its own FixedUpdate, Update, LateUpdate; in the same order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<RunningCoroutine> coroutines_;
    std::vector<PendingInvoke> invokes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneWorld>>> worlds_;
    // The worlds in their order, made anew when one is added: a pass keeps the list it started with, so
    // a world made meanwhile joins from the next pass on.
    using WorldOrder = std::shared_ptr<const std::vector<SceneWorld*>>;
    WorldOrder worldOrder_ = std::make_shared<const std::vector<SceneWorld*>>();
    int batchDepth_ = 0;
    uint64_t hierarchyVersion_ = 0;
    int nextCoroutineId_ = 1;
    struct Running {
        int id;
        const Component* owner;
    };
    std::vector<Running> running_;  // the coroutines executing now, innermost last
    std::vector<int> stopRequested_;
};

}  // namespace mw
