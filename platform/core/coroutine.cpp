/*
 * Owns coroutine frames and records in the promise what a suspended coroutine waits for; whoever
 * resumes it reads that record.
 */
#include "platform/core/coroutine.h"

namespace mw {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

Coroutine::Awaiter Coroutine::operator co_await() && { return Awaiter{Release()}; }

bool Coroutine::Awaiter::await_ready() {
    // The child runs up to its first suspension here; if it finishes in that time, the parent
    // carries on without suspending.
    if (!child) return true;
    child.resume();
    if (child.done()) {
        // Copied out first, because the promise is destroyed with the frame.
        auto error = child.promise().error;
        child.destroy();
        child = {};
        if (error) std::rethrow_exception(error);
        return true;
    }
    return false;
}

void Coroutine::Awaiter::await_suspend(Handle parent) {
    parent.promise().wait = CoroutineWait::Of(CoroutineWait::Kind::Child);
    // The Awaiter does not destroy a suspended child; the frame is handed on through this address.
    parent.promise().wait.child = child.address();
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = CoroutineWait::Of(CoroutineWait::Kind::GameSeconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = CoroutineWait::Of(CoroutineWait::Kind::RealSeconds, seconds);
}

void WaitUntil::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = CoroutineWait::Of(CoroutineWait::Kind::Until);
    h.promise().wait.condition = condition;
}

}  // namespace mw
