#pragma once
#include <functional>

#include "platform/core/event.h"

namespace mw {

// Invokes a callback only when one is set.
struct ActionExtentions {
    template <class... Args>
    static void SafeInvoke(const std::function<void(Args...)>& action, Args... args) {
        if (action) action(args...);
    }
    template <class... Args>
    static void SafeInvoke(Event<Args...>& action, Args... args) {
        action.Invoke(args...);
    }
};

}  // namespace mw
