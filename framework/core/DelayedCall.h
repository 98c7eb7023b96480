#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace Kiln::Core {

template <typename... TArgs>
class DelayedCall;

/// A callback that runs once after a delay. Made by KilnDelayed::Call and shared between
/// the delayed-call scenario (until it fires or is killed) and whoever keeps the handle.
template <>
class DelayedCall<> : public std::enable_shared_from_this<DelayedCall<>> {
public:
    using Process = std::function<void()>;

    DelayedCall() = default;
    virtual ~DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

    /// Seconds still to wait.
    float delay = 0.0f;

    /// Counts aDeltaTime (seconds) off the delay; once it reaches 0 or less the callback
    /// runs and is forgotten, and the call reports true (done). The callback is forgotten
    /// before it runs, so a callback that throws leaves a spent call, not a live one.
    virtual bool Update(float aDeltaTime)
    {
        delay -= aDeltaTime;
        if (delay > 0.0f)
            return false;
        Fire();
        return true;
    }

    /// Replaces the callback.
    void SetProcess(Process aProcess) { _process = std::move(aProcess); }
    /// Takes the call out of the delayed-call scenario (deferred while the scenario walks
    /// its calls). A call that already fired, or was never scheduled, is ignored.
    void Kill();

protected:
    /// Runs the stored callback, if any, after forgetting it.
    virtual void Fire()
    {
        Process process = std::move(_process);
        _process = nullptr;
        if (process)
            process();
    }

private:
    Process _process;
};

/// A delayed call whose callback receives the arguments stored with it.
template <typename... TArgs>
class DelayedCall : public DelayedCall<> {
public:
    using Process = std::function<void(TArgs...)>;

    void SetProcess(Process aProcess) { _process = std::move(aProcess); }
    /// Stores the arguments the callback receives.
    void SetArgumens(TArgs... aArgs) { _arguments.emplace(std::move(aArgs)...); }

protected:
    void Fire() override
    {
        Process process = std::move(_process);
        _process = nullptr;
        std::optional<std::tuple<TArgs...>> arguments = std::move(_arguments);
        _arguments.reset();
        if (process && arguments)
            std::apply(process, *arguments);
    }

private:
    Process _process;
    std::optional<std::tuple<TArgs...>> _arguments;
};

} // namespace Kiln::Core
