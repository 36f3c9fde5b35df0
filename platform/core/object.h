#pragma once
#include <memory>
#include <string>

namespace mw {

class Scene;

// What the engine is about to call on an object; see Object::MayBeCalled.
enum class CallKind {
    Message,    // updates, invokes, contacts, triggers, joint breaks, pointer events, animation
    Coroutine,  // a coroutine's next step: it keeps running on a disabled component
    Owned,      // an event listener, a tween or a button call: runs on inactive objects too
};

// Base of everything the engine can destroy: game objects, components, data assets.
// References that must notice destruction hold a Ref<T> (a weak handle).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // True once Destroy was called; the object goes away at the end of the frame.
    bool isDestroying() const { return destroying_; }
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

    // The one rule every dispatcher asks before calling into an object: never once its Destroy
    // was called; a component also needs its object active in the hierarchy and, for messages,
    // to be enabled. OnDisable and OnDestroy are the engine's own calls and are not asked.
    virtual bool MayBeCalled(CallKind kind) const;

    // Destroys a game object (with its children) or a component at the end of
    // the frame, or after delaySeconds of game time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);

protected:
    virtual void OnDestroyRequested() {}
    friend class Scene;
    friend class GameObject;
    void MarkDestroying() { destroying_ = true; }

private:
    std::string name_;
    int instanceId_;
    bool destroying_ = false;
    bool removing_ = false;  // in the destruction batch the scene is removing now
    std::shared_ptr<bool> alive_;
};

// A weak reference that reads as absent once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), alive_(object ? object->aliveToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace mw
