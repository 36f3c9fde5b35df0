/*
 * Gives a component its enabled state and passes nearly everything else on to its game object or
 * that object's scene, which runs the coroutines and delayed calls. Those calls use gameObject_
 * without a null test, so the component must be attached to an object in a scene first.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace mw {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the scene is told, so that isActiveAndEnabled gives the new state during the
    // callback.
    enabled_ = enabled;
    gameObject_->scene()->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// A component being destroyed refuses every kind. Otherwise a message needs it enabled on an
// active object, a coroutine needs only the active object and so goes on while the component is
// disabled, and an owned call needs neither.
bool Component::MayBeCalled(CallKind kind) const {
    if (isDestroying()) return false;
    switch (kind) {
        case CallKind::Message: return isActiveAndEnabled();
        case CallKind::Coroutine: return gameObject_->activeInHierarchy();
        case CallKind::Owned: return true;
    }
    return false;
}

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

const TypeInfo& Component::type() const { return TypeRegistry::Get().ComponentBase(); }

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    return gameObject_->scene()->StartCoroutine(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) { gameObject_->scene()->StopCoroutine(this, handle); }

void Component::StopAllCoroutines() { gameObject_->scene()->StopAllCoroutines(this); }

void Component::Invoke(const std::string& method, float delaySeconds) {
    // The -1 stands where InvokeRepeating passes its interval, as both use the scene's one Invoke.
    gameObject_->scene()->Invoke(this, method, delaySeconds, -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds) {
    gameObject_->scene()->Invoke(this, method, delaySeconds, repeatSeconds);
}

// Passes null in place of a method name, where the overload below passes the address of its
// argument.
void Component::CancelInvoke() { gameObject_->scene()->CancelInvoke(this, nullptr); }

void Component::CancelInvoke(const std::string& method) { gameObject_->scene()->CancelInvoke(this, &method); }

bool Component::IsInvoking(const std::string& method) const {
    return gameObject_->scene()->IsInvoking(this, method);
}

}  // namespace mw
