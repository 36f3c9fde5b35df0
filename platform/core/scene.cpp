/*
 * Owns a scene's objects and drives them through their lives: creation, waking, frame passes,
 * coroutines, delayed calls and removal. objects_ owns the game objects and each object its
 * components, while roots_, components_ and the pass lists hold plain pointers to them. The flags
 * awoken_, enabledCalled_ and started_ on a component decide which callback it is due next,
 * whatever route led there. Destroying only marks and queues; ProcessDestroyed later runs the
 * callbacks and then prunes the lists together. Callbacks may add, stop or destroy things in the
 * middle of a loop, so many loops run by index or over swapped-out lists.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace mw {

namespace {
// Goes parent first and includes inactive objects. The sizes are read again at each step because
// fn may add components or children.
template <class Fn>
void ForEachComponentInSubtree(GameObject* object, Fn&& fn) {
    for (size_t i = 0; i < object->components().size(); ++i) fn(object->components()[i].get());
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) ForEachComponentInSubtree(t->GetChild(i)->gameObject(), fn);
}

const Clock& clock() { return Engine::Current().clock(); }
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // The ordinary destruction path gives components their OnDisable and OnDestroy before anything
    // is freed. ProcessDestroyed reads the clock, so the engine must still be current.
    for (GameObject* root : std::vector<GameObject*>(roots_)) MarkForDestroy(root);
    while (!destroyQueue_.empty()) ProcessDestroyed();
    // The stored handles do not free their frames by themselves, so what is left is destroyed by
    // hand. Objects then go before worlds_, so component destructors run while the worlds still
    // exist.
    for (auto& c : coroutines_)
        if (c.handle) DestroyCoroutineChain(c.handle);
    coroutines_.clear();
    objects_.clear();
    worlds_.clear();
}

GameObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    ++hierarchyVersion_;
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, name)));
    GameObject* object = objects_.back().get();
    components_.push_back(object->transform());
    if (parent) {
        object->transform()->parent_ = parent;
        parent->children_.push_back(object->transform());
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        roots_.push_back(object);
        object->activeInHierarchy_ = true;
    }
    return object;
}

GameObject* Scene::Find(const std::string& nameOrPath, bool includeInactive) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        // Splits at the first slash: "A/B/C" looks for "B/C" below each live root named "A" in
        // turn, so a second root of that name is tried when the first lacks the path.
        std::string head = nameOrPath.substr(0, slash);
        for (GameObject* root : roots_)
            if (root->name() == head && !root->isDestroying())
                if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1))) return t->gameObject();
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* root : roots_) {
        root->VisitSubtree(includeInactive, [&](const GameObject& o) {
            if (o.name() == nameOrPath && !o.isDestroying()) found = const_cast<GameObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> result;
    for (GameObject* root : roots_)
        root->VisitSubtree(false, [&](const GameObject& o) {
            if (o.CompareTag(tag) && !o.isDestroying()) result.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    return result;
}

int Scene::objectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

int Scene::RootIndexOf(const GameObject* object) const {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::AddWorld(std::type_index type, std::unique_ptr<SceneWorld> world) {
    worlds_.emplace_back(type, std::move(world));
    // Worlds with equal order() keep the order they were added in.
    std::stable_sort(worlds_.begin(), worlds_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
    // A new list replaces the old one instead of changing it, so a phase that is under way
    // finishes over the list it began with and the added world joins from the next phase.
    auto order = std::make_shared<std::vector<SceneWorld*>>();
    for (const auto& entry : worlds_) order->push_back(entry.second.get());
    worldOrder_ = std::move(order);
}

// ---- lifecycle ----

void Scene::Wake(Component* c) {
    // The flag is set before the call, so a path back into Wake from inside Awake does not run it
    // twice.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake because Awake may disable the component, deactivate its object or destroy
    // it, and then OnEnable is skipped. Awake itself runs for a disabled component too.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy() && !c->isDestroying()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

// A component disabled and enabled again before its first Start is queued twice; RunPendingStarts
// skips the entry that comes after Start has run.
void Scene::QueueStart(Component* c) {
    if (!c->started_) pendingStart_.push_back(c);
}

void Scene::OnComponentAdded(Component* component) {
    ++hierarchyVersion_;
    components_.push_back(component);
    unsigned passes = TypeRegistry::Get().FramePassesOf(*component);
    component->notHandled_ |= TypeRegistry::Get().KeptCallbacksOf(*component);
    if (passes & kFixedUpdatePass) fixedUpdaters_.push_back(component);
    if (passes & kUpdatePass) updaters_.push_back(component);
    if (passes & kLateUpdatePass) lateUpdaters_.push_back(component);
    // Within a batch EndBatch does the waking, and on an inactive object SetActiveTree does it
    // once the object becomes active.
    if (batchDepth_ == 0 && component->gameObject_->activeInHierarchy()) Wake(component);
}

void Scene::EndBatch(const std::vector<GameObject*>& roots) {
    // Only the outermost of nested batches wakes anything; an inner call returns without touching
    // its roots.
    if (--batchDepth_ > 0) return;
    // Every Awake and OnEnable of the batch, in hierarchy order.
    for (GameObject* root : roots)
        root->VisitSubtree(false, [&](const GameObject& o) {
            for (size_t i = 0; i < o.components().size(); ++i) Wake(o.components()[i].get());
            return true;
        });
}

// Throws a half-built tree away without lifecycle callbacks: it bypasses the destroy queue, marks
// everything and removes it at once. Waking is held back during a batch, so there is no OnEnable
// that would need its OnDisable.
void Scene::DiscardBatch(const std::vector<GameObject*>& roots) {
    --batchDepth_;
    Doomed doomed;
    for (GameObject* root : roots) {
        ForEachComponentInSubtree(root, [](Component* c) { c->MarkDestroying(); });
        root->VisitSubtree(true, [](const GameObject& o) {
            const_cast<GameObject&>(o).MarkDestroying();
            return true;
        });
        Detach(root, doomed);
    }
    RemoveDoomed(doomed);
}

void Scene::SetActiveTree(GameObject* object, bool parentActive) {
    bool active = parentActive && object->activeSelf_;
    // A child's state follows from its parent's, so when this object does not change, nothing
    // below it does either and the walk ends. An object that is itself switched off thus shields
    // its whole subtree.
    if (active == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = active;
    if (batchDepth_ == 0) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Component* c = object->components_[i].get();
            if (active) {
                Wake(c);
            } else if (c->enabledCalled_) {
                // Cleared before the call, so OnDisable is not repeated if the callback changes
                // the active state again.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // Coroutines end when their object is deactivated and do not resume when it is active again.
    // Switching off a single component does not come through here.
    if (!active) StopCoroutinesWhere([object](const Component* owner) { return owner->gameObject_ == object; });
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) SetActiveTree(t->GetChild(i)->gameObject(), active);
}

void Scene::OnActiveChanged(GameObject* object) {
    ++hierarchyVersion_;
    GameObject* parent = object->parentObject();
    // A root is treated as if it had an active parent, so only its own switch counts.
    SetActiveTree(object, parent ? parent->activeInHierarchy() : true);
}

void Scene::OnReparented(GameObject* object, bool /*wasActiveInHierarchy*/) {
    ++hierarchyVersion_;
    // Brings roots_ in line with the new parent: a new root goes to the end, and a move from one
    // parent to another leaves the list alone.
    bool isRoot = object->transform()->parent() == nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (isRoot && it == roots_.end()) roots_.push_back(object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
    GameObject* parent = object->parentObject();
    SetActiveTree(object, parent ? parent->activeInHierarchy() : true);
}

void Scene::OnComponentEnabledChanged(Component* c) {
    ++hierarchyVersion_;
    // In these cases the change of enabled_ is enough for now; Wake reads it when the object is
    // activated or the batch ends.
    if (batchDepth_ > 0 || !c->gameObject_->activeInHierarchy()) return;
    if (c->enabled_) {
        Wake(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

// ---- per-frame passes ----

void Scene::RunPendingStarts() {
    // Start may add components, so the queue is swapped out before the walk and the loop repeats
    // until it stays empty. Those components start in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (c->started_ || !c->MayBeCalled(CallKind::Message)) continue;  // started when enabled again
            c->started_ = true;
            c->Start();
        }
    }
}

// The count is fixed first: a component added by a callback joins in the next pass, and access by
// index survives the list growing.
template <class Call>
static void RunPass(std::vector<Component*>& components, Call&& call) {
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->hasStarted() && c->MayBeCalled(CallKind::Message)) call(c);
    }
}

void Scene::RunFixedUpdate() {
    RunPendingStarts();
    RunPass(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunPendingStarts();
    RunPass(updaters_, [](Component* c) { c->Update(); });
}

// Starts nothing itself: a component added during Update gets its first LateUpdate only after a
// later RunFixedUpdate or RunUpdate has called its Start.
void Scene::RunLateUpdate() { RunPass(lateUpdaters_, [](Component* c) { c->LateUpdate(); }); }

void Scene::RunWorlds(FramePhase phase, float deltaSeconds) {
    // The copied pointer keeps this list alive if a world's OnPhase leads to AddWorld.
    WorldOrder worlds = worldOrder_;
    for (SceneWorld* world : *worlds) world->OnPhase(phase, deltaSeconds);
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    RunPass(components_, [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

// ---- destruction ----

void Scene::RequestDestroy(Object* object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Holds a Ref rather than a pointer, so a target that is gone earlier simply drops out in
        // ProcessDestroyed. A delay of 2.5 asked for at time 10 falls due at 12.5 on the game
        // clock.
        timedDestroys_.push_back({Ref<Object>(object), clock().time + delaySeconds});
        return;
    }
    MarkForDestroy(object);
}

void Scene::MarkForDestroy(Object* object) {
    ++hierarchyVersion_;
    if (object->isDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree is marked at once, though only the top object enters the queue; its
        // children are reached through it.
        go->VisitSubtree(true, [](const GameObject& o) {
            auto& mutableObject = const_cast<GameObject&>(o);
            mutableObject.MarkDestroying();
            for (auto& c : mutableObject.components_) c->MarkDestroying();
            return true;
        });
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
            return;
        }
        c->MarkDestroying();
    } else {
        return;  // data assets live as long as the engine
    }
    destroyQueue_.push_back(object);
}

// Two walks, so that the enabled components of the whole tree have had OnDisable before the first
// OnDestroy runs. A component that was never woken gets neither.
void Scene::DisableAndDestroyCallbacks(GameObject* object) {
    ForEachComponentInSubtree(object, [](Component* c) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    });
    ForEachComponentInSubtree(object, [](Component* c) {
        if (c->awoken_) c->OnDestroy();
    });
}

void Scene::ProcessDestroyed() {
    double now = clock().time;
    std::erase_if(timedDestroys_, [&](TimedDestroy& d) {
        if (!d.object) return true;
        // The tolerance absorbs rounding in sums of doubles: a target of 0.30000000000000004, from
        // 0.1 + 0.2, is due at 0.3.
        if (now + 1e-9 < d.at) return false;
        MarkForDestroy(d.object.get());
        return true;
    });
    do {
        std::vector<Object*> batch;
        // Callbacks can queue more objects; those go to the emptied queue and form the next round,
        // so the queue is empty on return.
        batch.swap(destroyQueue_);
        WorldOrder worlds = worldOrder_;
        for (SceneWorld* world : *worlds) world->BeforeRemoval();
        // Callbacks first: they may still read other objects of the batch.
        std::vector<Ref<Object>> alive(batch.begin(), batch.end());
        for (auto& ref : alive) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                GameObject* parent = go->parentObject();
                if (parent && parent->isDestroying()) continue;  // handled with its parent
                DisableAndDestroyCallbacks(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // The entry of the object, or of one above it, covers this component through
                // DisableAndDestroyCallbacks.
                if (c->gameObject_->isDestroying()) continue;
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
            }
        }
        // Then the batch goes, in one pass over each list.
        Doomed doomed;
        for (auto& ref : alive) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                GameObject* parent = go->parentObject();
                if (!parent || !parent->isDestroying()) Detach(go, doomed);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->gameObject_->isDestroying()) {
                    MarkRemoving(*c, doomed);
                    // Remembered so that RemoveDoomed can take the component out of its owner's
                    // list, which frees it.
                    doomed.owners.push_back(c->gameObject_);
                }
            }
        }
        RemoveDoomed(doomed);
    } while (!destroyQueue_.empty());
}

void Scene::Detach(GameObject* object, Doomed& doomed) {
    // The lists of roots and children are pruned once for the whole batch (RemoveDoomed).
    Transform* t = object->transform();
    // The parent is noted before the link is cut, since its children_ still lists this object
    // until RemoveDoomed prunes it.
    if (t->parent_) doomed.parents.push_back(t->parent_);
    t->parent_ = nullptr;
    object->VisitSubtree(true, [&](const GameObject& o) {
        MarkRemoving(const_cast<GameObject&>(o), doomed);
        for (const auto& c : o.components_) MarkRemoving(*c, doomed);
        return true;
    });
}

void Scene::MarkRemoving(Object& object, Doomed& doomed) {
    object.removing_ = true;
    doomed.any = true;
}

void Scene::RemoveDoomed(Doomed& doomed) {
    if (!doomed.any) return;
    ++hierarchyVersion_;
    auto isDoomed = [](const Component* c) { return c->removing_; };
    auto isDoomedObject = [](const GameObject* o) { return o->removing_; };
    std::erase_if(roots_, isDoomedObject);
    // A parent that loses 50 children is noted 50 times; removing duplicates lets its list be
    // pruned once.
    std::sort(doomed.parents.begin(), doomed.parents.end());
    doomed.parents.erase(std::unique(doomed.parents.begin(), doomed.parents.end()), doomed.parents.end());
    for (Transform* parent : doomed.parents)
        std::erase_if(parent->children_, [&](const Transform* child) { return isDoomedObject(child->gameObject()); });
    // The tests read removing_ from the components and objects themselves, so the lists of plain
    // pointers are pruned first and the owning lists after them. Freeing earlier would make these
    // tests read freed memory.
    std::erase_if(components_, isDoomed);
    for (std::vector<Component*>* pass : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase_if(*pass, isDoomed);
    std::erase_if(pendingStart_, isDoomed);
    for (GameObject* owner : doomed.owners)
        std::erase_if(owner->components_, [&](const std::unique_ptr<Component>& c) { return isDoomed(c.get()); });
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return isDoomedObject(o.get()); });
}

// ---- coroutines ----

CoroutineHandle Scene::StartCoroutine(Component* owner, Coroutine coroutine) {
    // From here this function holds the frame, and each path past the null check must destroy it
    // or store it in coroutines_.
    Coroutine::Handle handle = coroutine.Release();
    if (!handle) return {};
    if (!owner->MayBeCalled(CallKind::Coroutine)) {
        if (!owner->isDestroying())
            Log::Error(Log::Cat("Coroutine couldn't be started because the game object '", owner->gameObject_->name(),
                                "' is inactive!"));
        handle.destroy();
        return {};
    }
    int id = nextCoroutineId_++;
    // Runs the body up to its first wait before returning to the caller. Meanwhile the coroutine
    // is known only through running_, and if it ends in this step it never enters coroutines_.
    bool ended = ResumeAs(id, owner, [&] { return ResumeCoroutine(handle); });
    if (ended) {
        DestroyCoroutineChain(handle);
        return {id};
    }
    coroutines_.push_back({id, Ref<Component>(owner), handle});
    return {id};
}

// Runs one step with the coroutine on the running_ stack, above an outer coroutine that started
// it. If the coroutine with id 7 stops itself, 7 goes into stopRequested_, the erase returns 1 and
// the step counts as ended. The erase stands first in the || so that requests are also cleared
// when the coroutine ended by itself.
template <class Resume>
bool Scene::ResumeAs(int id, const Component* owner, Resume resume) {
    running_.push_back({id, owner});
    bool ended = resume();
    running_.pop_back();
    return std::erase(stopRequested_, id) > 0 || ended;
}

// Returns true when the coroutine is over, by finishing or by an exception. An exception is logged
// and goes no further, so an outer coroutine waiting for a failed child carries on as if the child
// had finished.
bool Scene::ResumeCoroutine(Coroutine::Handle handle) {
    handle.resume();
    if (auto error = handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(Log::Cat("Coroutine failed: ", e.what()));
        } catch (...) {
            Log::Error("Coroutine failed");
        }
        return true;
    }
    if (handle.done()) return true;
    ArmWait(handle);
    return false;
}

// Fixes the time or frame from which the new wait is measured, on the innermost child since that
// is the one being waited for. A wait that is already armed keeps its value.
void Scene::ArmWait(Coroutine::Handle handle) {
    CoroutineWait& wait = handle.promise().wait;
    if (wait.kind == CoroutineWait::Kind::Child) {
        ArmWait(Coroutine::Handle::from_address(wait.child));
        return;
    }
    if (wait.resumeAt != 0.0 || wait.kind == CoroutineWait::Kind::None) return;
    const Clock& c = clock();
    switch (wait.kind) {
        case CoroutineWait::Kind::GameSeconds: wait.resumeAt = c.time + wait.seconds; break;
        case CoroutineWait::Kind::RealSeconds: wait.resumeAt = c.realtimeSinceStartup + wait.seconds; break;
        default: wait.resumeAt = static_cast<double>(c.frameCount); break;  // the frame it began waiting
    }
    // Zero means not armed, so a wait armed at time or frame zero is stored as -1, which IsDue
    // reads as 0.
    if (wait.resumeAt == 0.0) wait.resumeAt = -1.0;  // armed at time zero
}

bool Scene::IsDue(CoroutineWait& wait) const {
    const Clock& c = clock();
    double armed = wait.resumeAt < 0.0 ? 0.0 : wait.resumeAt;
    switch (wait.kind) {
        // A wait armed in frame 12 is due from frame 13, however often it is tested in frame 12.
        case CoroutineWait::Kind::NextFrame: return static_cast<double>(c.frameCount) > armed;
        case CoroutineWait::Kind::GameSeconds: return c.time + 1e-9 >= armed;
        case CoroutineWait::Kind::RealSeconds: return c.realtimeSinceStartup + 1e-9 >= armed;
        // The condition is not asked in the frame the wait began; an empty one counts as met.
        case CoroutineWait::Kind::Until:
            return static_cast<double>(c.frameCount) > armed && (!wait.condition || wait.condition());
        default: return true;
    }
}

// Works from the innermost child outwards. When a child ends, its parent resumes in the same call,
// so several levels can finish in one frame.
bool Scene::AdvanceCoroutine(Coroutine::Handle handle) {
    CoroutineWait& wait = handle.promise().wait;
    if (wait.kind == CoroutineWait::Kind::Child) {
        auto child = Coroutine::Handle::from_address(wait.child);
        if (!AdvanceCoroutine(child)) return false;
        child.destroy();
        // A wait still naming the destroyed child would make DestroyCoroutineChain destroy it
        // again.
        wait = {};
        return ResumeCoroutine(handle);
    }
    if (!IsDue(wait)) return false;
    wait = {};
    return ResumeCoroutine(handle);
}

// The child goes first because its address lives in the parent's promise, which is gone once the
// parent is destroyed.
void Scene::DestroyCoroutineChain(Coroutine::Handle handle) {
    CoroutineWait& wait = handle.promise().wait;
    if (wait.kind == CoroutineWait::Kind::Child && wait.child)
        DestroyCoroutineChain(Coroutine::Handle::from_address(wait.child));
    handle.destroy();
}

void Scene::RunCoroutines() {
    // Coroutines started during the loop lie beyond this count and advance from the next call on.
    size_t count = coroutines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningCoroutine& rc = coroutines_[i];
        if (!rc.handle) continue;
        Component* owner = rc.owner.get();
        // Stays true when the owner is gone or may not be called, so its coroutine is dropped, not
        // paused.
        bool ended = true;
        if (owner && owner->MayBeCalled(CallKind::Coroutine)) {
            // Copied because rc dangles if the resumed coroutine starts another and the vector
            // grows.
            Coroutine::Handle handle = rc.handle;
            ended = ResumeAs(rc.id, owner, [&] { return AdvanceCoroutine(handle); });
        }
        RunningCoroutine& after = coroutines_[i];  // the vector may have grown
        if (ended && after.handle) {
            DestroyCoroutineChain(after.handle);
            after.handle = {};
        }
    }
    // Ended entries are only emptied during the loop, since erasing there would shift the indices.
    std::erase_if(coroutines_, [](const RunningCoroutine& rc) { return !rc.handle; });
    RunInvokes();
}

bool Scene::IsRunning(int coroutineId) const {
    return std::any_of(running_.begin(), running_.end(), [&](const Running& r) { return r.id == coroutineId; });
}

void Scene::StopCoroutine(Component* owner, CoroutineHandle handle) {
    if (!handle) return;
    // The frame of an executing coroutine cannot be destroyed under it, so it is only asked to
    // end; ResumeAs acts on the request.
    if (IsRunning(handle.id)) {
        stopRequested_.push_back(handle.id);
        return;
    }
    for (auto& rc : coroutines_)
        if (rc.id == handle.id && rc.owner.get() == owner && rc.handle) {
            DestroyCoroutineChain(rc.handle);
            rc.handle = {};
        }
}

void Scene::StopAllCoroutines(Component* owner) {
    StopCoroutinesWhere([owner](const Component* c) { return c == owner; });
}

template <class Match>
void Scene::StopCoroutinesWhere(Match match) {
    // A coroutine that is executing (its own or an outer one) ends when it next yields.
    for (const Running& r : running_)
        if (match(r.owner)) stopRequested_.push_back(r.id);
    for (auto& rc : coroutines_) {
        const Component* owner = rc.owner.get();
        if (!rc.handle || !owner || !match(owner) || IsRunning(rc.id)) continue;
        DestroyCoroutineChain(rc.handle);
        rc.handle = {};
    }
}

// ---- invoke by name ----

void Scene::Invoke(Component* owner, const std::string& method, float delaySeconds, float repeatSeconds) {
    // Checked now, so a misspelled name is reported at the request and not when the call falls
    // due.
    if (!owner->type().FindMethod(method)) {
        Log::Error(Log::Cat("Trying to Invoke method: ", owner->type().name, ".", method, " couldn't be called."));
        return;
    }
    invokes_.push_back({Ref<Component>(owner), method, clock().time + delaySeconds, repeatSeconds});
}

void Scene::CancelInvoke(Component* owner, const std::string* method) {
    // Clears the owner instead of erasing, as RunInvokes may be in its loop when a method cancels;
    // RunInvokes drops the entry at its end. A null method cancels all of the owner's calls.
    for (auto& inv : invokes_)
        if (inv.owner.get() == owner && (!method || inv.method == *method)) inv.owner = nullptr;
}

bool Scene::IsInvoking(const Component* owner, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& inv) { return inv.owner.get() == owner && inv.method == method; });
}

void Scene::RunInvokes() {
    double now = clock().time;
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* owner = invokes_[i].owner.get();
        if (!owner || now + 1e-9 < invokes_[i].at) continue;
        // Copied because the method may call Invoke and make invokes_ reallocate.
        std::string method = invokes_[i].method;
        // Rescheduled before the call, so the method can cancel its own repetition. The next time
        // counts from the due time: a call due at 2.0 with a repeat of 0.5 that runs at 2.03 is
        // next due at 2.5. A negative repeat means once; for zero, 1e-6 still moves the time on.
        if (invokes_[i].repeatSeconds >= 0.0 && !owner->isDestroying())
            invokes_[i].at += std::max(invokes_[i].repeatSeconds, 1e-6);
        else
            invokes_[i].owner = nullptr;
        // Falling due while its owner may not be called, a call is dropped (a repeating one keeps its rhythm).
        if (!owner->MayBeCalled(CallKind::Message)) continue;
        if (const auto* call = owner->type().FindMethod(method)) (*call)(owner);
    }
    std::erase_if(invokes_, [](const PendingInvoke& inv) { return !inv.owner; });
}

}  // namespace mw
