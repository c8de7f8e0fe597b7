// Timed routines: coroutines that read as a list of steps and waits.
//
//     Routine Knock() {
//         co_await 1.5s;
//         door->Show();
//         co_await kNextFrame;
//         co_await Rattle();  // another routine, to its end
//     }
//
// Start one with `Component::StartRoutine`. Take parameters by value: a routine outlives its caller.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/time.h"

namespace Engine {

inline constexpr Seconds kNextFrame{0};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Seconds wait{};
        std::unique_ptr<Routine> inner;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        std::suspend_always await_transform(Seconds length) {
            wait = length;
            return {};
        }
        std::suspend_always await_transform(Routine routine) {
            inner = std::make_unique<Routine>(std::move(routine));
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Runs to the next wait and gives its length in `wait`; false once the routine has ended.
    bool Resume(Seconds& wait);

private:
    using Handle = std::coroutine_handle<promise_type>;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

struct RunningRoutine;

/// A started routine. An empty or finished handle ignores `Stop`.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine_(std::move(routine)) {}

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> routine_;
};

}  // namespace Engine
