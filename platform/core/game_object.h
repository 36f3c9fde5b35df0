#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace mw {

class Transform;
class Scene;

// A node of the scene: a transform, components, a tag, a layer, active state.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object in the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // First active object with that name, or a path "Root/Child", in the active scene.
    static GameObject* Find(const std::string& nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Gives the first entry of FindGameObjectsWithTag, or nullptr when nothing carries the tag.
    static GameObject* FindWithTag(const std::string& tag);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The component's constructor runs before Attach sets gameObject_, so it must not rely on its
    // owner yet.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component of a registered type by its name; nullptr for an unknown type.
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->isDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->isDestroying()) result.push_back(t);
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) result.push_back(t);
            return true;
        });
        return result;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (includeInactive || o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const GameObject* o = this; o; o = o->parentObject())
            if (includeInactive || o->activeInHierarchy())
                for (T* t : o->GetComponents<T>()) result.push_back(t);
        return result;
    }

    // Calls visit on each component that may receive a call of this kind now, over a snapshot: a
    // component added meanwhile waits for the next call, one destroyed or disabled meanwhile is skipped.
    template <class Visit>
    void ForEachReceiver(CallKind kind, Visit&& visit) const {
        ForEachReceiverWhere(kind, [](const Component&) { return true; }, visit);
    }
    // The same over the components that have the contact callback as their own.
    template <class Visit>
    void ForEachReceiver(CallKind kind, Callback callback, Visit&& visit) const {
        ForEachReceiverWhere(kind, [callback](const Component& c) { return c.Handles(callback); }, visit);
    }

    // Whether ForEachReceiver would find a component with its own callback to call.
    bool HasReceiver(CallKind kind, Callback callback) const {
        if (isDestroying()) return false;  // and so are its components
        for (const auto& c : components_)
            if (c->Handles(callback) && c->MayBeCalled(kind)) return true;
        return false;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parentObject() const;

    // Depth-first over this object and its descendants (active ones unless
    // includeInactive); the visitor returns false to stop.
    bool VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class Scene;
    GameObject(Scene* scene, std::string name);
    template <class Keep, class Visit>
    void ForEachReceiverWhere(CallKind kind, Keep keep, Visit& visit) const {
        std::vector<Ref<Component>> receivers;
        receivers.reserve(components_.size());
        for (const auto& c : components_)
            if (keep(*c)) receivers.emplace_back(c.get());
        for (const Ref<Component>& receiver : receivers)
            if (receiver && receiver->MayBeCalled(kind)) visit(*receiver.get());
    }
    void Attach(std::unique_ptr<Component> component);

    // Not owned. SetActive and Attach use it without a null check, so it must outlive those calls.
    Scene* scene_;
    // Points into components_, which owns the Transform.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, on from the start. activeInHierarchy_ starts false, so the default
    // searches skip an object until the scene marks it active.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept by the scene
};

}  // namespace mw

#include "platform/core/transform.h"

namespace mw {

inline Transform* Component::transform() const { return gameObject_->transform(); }
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace mw
