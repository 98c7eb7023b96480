#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

/// Resume on the first frame at least this many scaled seconds later.
struct WaitForSeconds {
    float seconds = 0.0f;
};
/// As WaitForSeconds, on unscaled time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
/// Resume on the next frame.
struct NextFrame {};
/// Resume on the first frame (from the next one on) where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// A behaviour's routine: a C++20 coroutine that waits with `co_await WaitForSeconds{…}`,
/// `co_await NextFrame{}`, `co_await WaitUntil{…}` or `co_await AnotherRoutine()`
/// (which runs the inner routine to its end first). Routines run on the main thread in
/// the frame loop's routine phase; see `Behaviour::StartRoutine`.
class [[nodiscard]] Routine {
public:
    enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, Inner };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> inner;
        std::coroutine_handle<promise_type> outer;

        Routine get_return_object() noexcept { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(WaitForSeconds aWait) noexcept;
        std::suspend_always await_transform(WaitForSecondsRealtime aWait) noexcept;
        std::suspend_always await_transform(NextFrame) noexcept;
        std::suspend_always await_transform(WaitUntil aWait) noexcept;
        struct InnerAwaiter {
            std::coroutine_handle<promise_type> inner;
            bool await_ready() const noexcept { return !inner; }
            bool await_suspend(std::coroutine_handle<promise_type> aOuter) noexcept;
            void await_resume() const noexcept {}
        };
        InnerAwaiter await_transform(Routine aInner) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& aOther) noexcept : _handle(std::exchange(aOther._handle, {})) {}
    Routine& operator=(Routine&& aOther) noexcept
    {
        if (this != &aOther) {
            Destroy();
            _handle = std::exchange(aOther._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() noexcept { return std::exchange(_handle, {}); }

    /// Runs the innermost routine of a chain while its wait is over; true while unfinished.
    /// `aFirstStep` runs it without looking at the wait (a fresh start).
    static bool Step(Handle aRoot, bool aFirstStep);
    /// Destroys a root coroutine and its inner chain.
    static void DestroyChain(Handle aRoot) noexcept;

private:
    explicit Routine(Handle aHandle) noexcept : _handle(aHandle) {}
    void Destroy() noexcept
    {
        if (_handle)
            DestroyChain(std::exchange(_handle, {}));
    }
    Handle _handle;
};

/// Identifies a started routine; reads as not running once it ends or is stopped.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    [[nodiscard]] bool IsRunning() const noexcept;
    [[nodiscard]] explicit operator bool() const noexcept { return IsRunning(); }
};

} // namespace Engine
