/*
 * Builds game objects and their component lists, and passes lookups by name or tag to the current
 * engine's active scene. Each object owns its components, while the scene is told of added
 * components and active changes and keeps activeInHierarchy_ up to date.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace mw {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene) {
    SetName(std::move(name));
    // The transform is stored directly instead of through Attach, so it is the first component and
    // the scene gets no OnComponentAdded for it.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->notHandled_ = KeptContactCallbacks<Transform>();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().activeScene().CreateObject(name); }

GameObject* GameObject::Find(const std::string& nameOrPath) { return Engine::Current().activeScene().Find(nameOrPath); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return Engine::Current().activeScene().FindWithTag(tag);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto found = FindGameObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

void GameObject::SetActive(bool active) {
    // Setting the same value again must not notify the scene a second time.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->OnActiveChanged(this);
}

bool GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // Returning true skips this inactive branch but lets the walk go on to its siblings; false
    // from a visitor ends the whole walk.
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (!transform_->GetChild(i)->gameObject()->VisitSubtree(includeInactive, visit)) return false;
    return true;
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    // A registered type without a createComponent function gives nullptr too.
    if (!info || !info->createComponent) return nullptr;
    std::unique_ptr<Component> component = info->createComponent();
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set and the component stored before the scene is told, since transform()
    // and GetComponent() go through gameObject_.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(raw);
}

}  // namespace mw
