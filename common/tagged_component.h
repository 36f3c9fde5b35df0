#pragma once
#include "platform/core/game_object.h"

namespace mw {

// Logs, once per object and type in its scene, that a tagged object lacks the component its tag
// promises ("Enemy" without Enemy); the caller then skips it.
void ReportMissingComponent(const GameObject& object, const char* typeName);

// The component a tagged object must carry, or null (logged once) when it has none.
template <class T>
T* TaggedComponent(const GameObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    ReportMissingComponent(object, T::StaticTypeName());
    return nullptr;
}

// The same, found on the object or its parents.
template <class T>
T* TaggedComponentInParent(const GameObject& object) {
    if (T* found = object.GetComponentInParent<T>()) return found;
    ReportMissingComponent(object, T::StaticTypeName());
    return nullptr;
}

}  // namespace mw
