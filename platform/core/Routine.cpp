/*
 * Drives chains of coroutines in which an outer routine waits for an inner one. Each co_await
 * records in the promise what its frame waits for; Step later finds the innermost frame, tests
 * that wait and resumes it. When an inner frame ends, Step destroys it and continues the outer one
 * in the same call. A finished root frame is left for the caller to destroy.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

#include <string>

namespace Engine {

// The coroutine then goes to its final suspend point, so a throwing inner routine counts as
// finished and its outer one continues as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept
{
    // A routine that throws ends; the frame goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        LogConsole::LogError(std::string("routine ended by an exception: ") + error.what());
    } catch (...) {
        LogConsole::LogError("routine ended by an unknown exception");
    }
    waitKind = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds aWait) noexcept
{
    waitKind = WaitKind::Seconds;
    // The wait is stored as an absolute time: 2 seconds asked for at time 10 gives 12.
    resumeAt = static_cast<double>(Time::time()) + aWait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime aWait) noexcept
{
    waitKind = WaitKind::RealSeconds;
    resumeAt = static_cast<double>(Time::unscaledTime()) + aWait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept
{
    waitKind = WaitKind::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil aWait) noexcept
{
    waitKind = WaitKind::Until;
    predicate = std::move(aWait.predicate);
    return {};
}

Routine::promise_type::InnerAwaiter Routine::promise_type::await_transform(Routine aInner) noexcept
{
    // The frame is taken out of aInner, whose destructor would otherwise destroy it while the
    // outer routine still waits for it.
    return InnerAwaiter{aInner.Release()};
}

// Returning false continues the outer routine at once, so an inner routine that ends without
// waiting costs no frame.
bool Routine::promise_type::InnerAwaiter::await_suspend(std::coroutine_handle<promise_type> aOuter) noexcept
{
    // The inner routine runs to its first wait at once, as a fresh start does.
    inner.promise().outer = aOuter;
    aOuter.promise().inner = inner;
    aOuter.promise().waitKind = WaitKind::Inner;
    inner.resume();
    if (!inner.done() || inner.promise().inner)
        return true;
    aOuter.promise().inner = {};
    aOuter.promise().waitKind = WaitKind::None;
    inner.destroy();
    return false;
}

namespace {

bool IsWaitOver(Routine::promise_type& aPromise)
{
    switch (aPromise.waitKind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame:
        return true;
    case Routine::WaitKind::Seconds:
        return static_cast<double>(Time::time()) >= aPromise.resumeAt - 1e-6;
    case Routine::WaitKind::RealSeconds:
        return static_cast<double>(Time::unscaledTime()) >= aPromise.resumeAt - 1e-6;
    case Routine::WaitKind::Until:
        // An empty predicate counts as fulfilled, since calling an empty std::function throws.
        return !aPromise.predicate || aPromise.predicate();
    case Routine::WaitKind::Inner:
        return false;
    }
    return true;
}

Routine::Handle Innermost(Routine::Handle aRoot)
{
    Routine::Handle current = aRoot;
    while (current.promise().inner)
        current = current.promise().inner;
    return current;
}

} // namespace

bool Routine::Step(Handle aRoot, bool aFirstStep)
{
    Handle current = Innermost(aRoot);
    if (!aFirstStep && !IsWaitOver(current.promise()))
        return true;
    for (;;) {
        // The old wait is cleared before resuming, because the body records its next one during
        // resume. An outer routine reached through the loop is resumed without a test, as its wait
        // was the inner routine that just ended.
        current.promise().waitKind = WaitKind::None;
        current.promise().predicate = nullptr;
        current.resume();
        if (!current.done())
            return true;
        if (current == aRoot)
            return false;
        // An inner routine ended: its outer one continues in the same step.
        Handle outer = current.promise().outer;
        outer.promise().inner = {};
        current.destroy();
        current = outer;
    }
}

void Routine::DestroyChain(Handle aRoot) noexcept
{
    Handle current = aRoot;
    while (current) {
        // The link lives in the frame about to be destroyed, so it is read first. Frames hold each
        // other by plain handles, and destroying one does not destroy the next.
        Handle inner = current.promise().inner;
        current.destroy();
        current = inner;
    }
}

} // namespace Engine
