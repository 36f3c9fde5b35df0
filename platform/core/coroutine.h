#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace mw {

// What a suspended coroutine waits for.
struct CoroutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double seconds = 0.0;               // for the timed waits, set by the awaitable
    double resumeAt = 0.0;              // filled in by the scheduler
    std::function<bool()> condition;    // for Until
    void* child = nullptr;              // for Child: address of the awaited coroutine

    static CoroutineWait Of(Kind kind, double seconds = 0.0) {
        CoroutineWait wait;
        wait.kind = kind;
        wait.seconds = seconds;
        return wait;
    }
};

// The return type of a coroutine function: Coroutine Blink() { co_await WaitForSeconds(1); }
class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;
        std::exception_ptr error;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle() const { return handle_; }

    // Awaiting a coroutine runs it at once and resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready();
        void await_suspend(Handle parent);
        void await_resume() {}
    };
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { h.promise().wait = CoroutineWait::Of(CoroutineWait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

// Waits for seconds of game time (stretched by the time scale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for seconds of real time (unaffected by the time scale).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Identifies a running coroutine for StopCoroutine.
struct CoroutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace mw
