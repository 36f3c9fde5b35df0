#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/class_relations.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"

namespace mw {

class GameObject;
class Transform;
class Collider;
class LoadContext;
struct Collision;
struct PointerEventData;
struct TypeInfo;

// The contact callbacks a component may leave as the base's (doing nothing).
enum class Callback : uint8_t {
    TriggerEnter = 1 << 0,
    TriggerStay = 1 << 1,
    TriggerExit = 1 << 2,
    CollisionEnter = 1 << 3,
    CollisionStay = 1 << 4,
    CollisionExit = 1 << 5,
};

// Base of every component. The engine calls the virtual callbacks while the
// component is enabled and its object active in the hierarchy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool MayBeCalled(CallKind kind) const override;
    bool hasStarted() const { return started_; }
    // False once the base's callback ran: the component does not override it, so the contact
    // reports stop calling it. An override never calls Component's own (there is nothing in it).
    bool Handles(Callback callback) const { return (notHandled_ & static_cast<uint8_t>(callback)) == 0; }
    bool HandlesTriggers() const {
        return Handles(Callback::TriggerEnter) || Handles(Callback::TriggerStay) || Handles(Callback::TriggerExit);
    }
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // This component as a T, or nullptr: dynamic_cast's answer, kept for the component's class.
    template <class T> T* As();

    // Reflection: the registered type of this component (see type_registry.h).
    virtual const TypeInfo& type() const;

    // Coroutines run after the per-frame callbacks and stop with their owner.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Calls a registered method by name after delaySeconds of game time.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) { NotHandled(Callback::TriggerEnter); }
    virtual void OnTriggerStay(Collider& /*other*/) { NotHandled(Callback::TriggerStay); }
    virtual void OnTriggerExit(Collider& /*other*/) { NotHandled(Callback::TriggerExit); }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { NotHandled(Callback::CollisionEnter); }
    virtual void OnCollisionStay(const Collision& /*collision*/) { NotHandled(Callback::CollisionStay); }
    virtual void OnCollisionExit(const Collision& /*collision*/) { NotHandled(Callback::CollisionExit); }
    virtual void OnJointBreak(float /*breakForce*/) {}

    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Called by the loader once every field of the file is read (references resolved): a value
    // that is wrong only together with others fails here, through context.Fail.
    virtual void CheckLoaded(const LoadContext& /*context*/) const {}

private:
    friend class GameObject;
    friend class Scene;
    void NotHandled(Callback callback) { notHandled_ |= static_cast<uint8_t>(callback); }
    int ClassId() const {
        if (classId_ < 0) classId_ = ClassRelations::Get().IdOf(typeid(*this));
        return classId_;
    }

    GameObject* gameObject_ = nullptr;
    uint8_t notHandled_ = 0;  // Callback bits
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    mutable int classId_ = -1;    // ClassRelations' id of the most derived class, once asked
};

// The contact callbacks class T leaves as Component's own, as Callback bits (a method T hides from
// outside counts as its own): a component of a registered class is known not to handle them from
// the start.
template <class T>
constexpr uint8_t KeptContactCallbacks() {
    using TriggerCall = void (Component::*)(Collider&);
    using CollisionCall = void (Component::*)(const Collision&);
    uint8_t kept = 0;
    auto keep = [&kept](bool isKept, Callback callback) {
        if (isKept) kept |= static_cast<uint8_t>(callback);
    };
    keep(requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall>; }, Callback::TriggerEnter);
    keep(requires { requires std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall>; }, Callback::TriggerStay);
    keep(requires { requires std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>; }, Callback::TriggerExit);
    keep(requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall>; }, Callback::CollisionEnter);
    keep(requires { requires std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall>; }, Callback::CollisionStay);
    keep(requires { requires std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>; }, Callback::CollisionExit);
    return kept;
}

template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(this);
    } else {
        static const int asked = ClassRelations::Get().IdOf(typeid(T));
        ClassRelations::Answer& answer = ClassRelations::Get().AnswerFor(ClassId(), asked);
        if (answer == ClassRelations::kUnknown)
            answer = dynamic_cast<T*>(this) ? ClassRelations::kDerives : ClassRelations::kUnrelated;
        return answer == ClassRelations::kDerives ? static_cast<T*>(this) : nullptr;
    }
}

}  // namespace mw

#include "platform/core/game_object.h"
