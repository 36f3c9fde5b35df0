#pragma once
#include <string>

#include "platform/core/game_object.h"

namespace mw {

// What can stand between the engine and a component it would call: its Destroy was called,
// its object is inactive, or it is disabled.
enum class OwnerState { Callable, Destroying, Inactive, Disabled };

inline constexpr OwnerState kOwnerStates[] = {OwnerState::Callable, OwnerState::Destroying, OwnerState::Inactive,
                                              OwnerState::Disabled};

inline std::string Name(OwnerState state) {
    switch (state) {
        case OwnerState::Callable: return "callable";
        case OwnerState::Destroying: return "destroying";
        case OwnerState::Inactive: return "inactive";
        case OwnerState::Disabled: return "disabled";
    }
    return "?";
}

// Puts the component in the state: destroys its object, deactivates its object or disables it.
inline void Put(Component& component, OwnerState state) {
    switch (state) {
        case OwnerState::Callable: break;
        case OwnerState::Destroying: Object::Destroy(component.gameObject()); break;
        case OwnerState::Inactive: component.gameObject()->SetActive(false); break;
        case OwnerState::Disabled: component.SetEnabled(false); break;
    }
}

// Which states still hear a callback, in the order of kOwnerStates.
struct Heard {
    bool callable, destroying, inactive, disabled;
    bool In(OwnerState state) const {
        switch (state) {
            case OwnerState::Callable: return callable;
            case OwnerState::Destroying: return destroying;
            case OwnerState::Inactive: return inactive;
            case OwnerState::Disabled: return disabled;
        }
        return false;
    }
};
inline constexpr Heard kOnlyWhenCallable{true, false, false, false};

}  // namespace mw
