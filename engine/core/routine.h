#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;            // requested duration (seconds kinds)
    double due = 0;                // absolute clock time once anchored
    bool anchored = false;
    std::uint64_t fromFrame = 0;   // frame it suspended in
    std::function<bool()> condition;
};

// A C++20 coroutine run by the scene on behalf of a component:
//   engine::Routine Fade() { co_await engine::WaitForSeconds(0.5f); ... }
//   StartRoutine(Fade());
// It stops when its owner is destroyed or its owner's object is deactivated.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace detail {
inline WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds = 0) {
    RoutineWait w;
    w.kind = kind;
    w.seconds = seconds;
    return {std::move(w)};
}
}  // namespace detail

// Waits on scaled game time: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return detail::MakeWait(RoutineWait::Kind::GameSeconds, seconds);
}
// Waits on unscaled real time.
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    return detail::MakeWait(RoutineWait::Kind::RealSeconds, seconds);
}
inline detail::WaitAwaiter NextFrame() { return detail::MakeWait(RoutineWait::Kind::NextFrame); }
// Resumes after late update of this frame, before destruction and drawing.
inline detail::WaitAwaiter EndOfFrame() { return detail::MakeWait(RoutineWait::Kind::EndOfFrame); }
// Resumes in the first frame (after this one) in which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto awaiter = detail::MakeWait(RoutineWait::Kind::Until);
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
