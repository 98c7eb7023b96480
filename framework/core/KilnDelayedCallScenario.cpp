#include "framework/core/KilnDelayedCallScenario.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <exception>

namespace Kiln::Core {

KilnDelayedCallScenario::KilnDelayedCallScenario() : KilnScenario("Delayed Call Scenario") {}

void KilnDelayedCallScenario::Add(std::shared_ptr<DelayedCall<>> aDelayedCall)
{
    if (aDelayedCall == nullptr)
        return;
    if (_callLockCount > 0) {
        _callPending.emplace_back(std::move(aDelayedCall), PendingChange::Add);
        return;
    }
    _delayedCalls.push_back(std::move(aDelayedCall));
}

void KilnDelayedCallScenario::Remove(DelayedCall<>& aDelayedCall)
{
    if (_callLockCount > 0) {
        // Held by the queue, so the entry stays valid whatever the caller does with its handle.
        std::shared_ptr<DelayedCall<>> held = aDelayedCall.weak_from_this().lock();
        if (held != nullptr)
            _callPending.emplace_back(std::move(held), PendingChange::Remove);
        return;
    }
    RemoveNow(aDelayedCall);
}

void KilnDelayedCallScenario::RemoveNow(const DelayedCall<>& aDelayedCall)
{
    const auto found = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                                    [&aDelayedCall](const auto& aCall) { return aCall.get() == &aDelayedCall; });
    if (found != _delayedCalls.end())
        _delayedCalls.erase(found);
}

void KilnDelayedCallScenario::Clear() { _delayedCalls.clear(); }

// A callback may throw. The guard then does what the end of the walk would have done:
// it drops the call that threw (its callback was forgotten before it ran, so it is spent),
// releases the lock and applies the changes queued so far. The next frame finds the
// scenario unlocked, with every call added or killed before the error taken into account.
void KilnDelayedCallScenario::Execute()
{
    if (!IsEnabled())
        return;
    KilnScenario::Execute();

    struct WalkGuard {
        KilnDelayedCallScenario& scenario;
        const DelayedCall<>* running = nullptr;
        ~WalkGuard()
        {
            if (running != nullptr)
                scenario.RemoveNow(*running);
            scenario.UnlockCalls();
        }
    };

    LockCalls();
    WalkGuard guard{*this};
    const float deltaTime = Engine::Time::deltaTime();
    for (auto index = static_cast<std::ptrdiff_t>(_delayedCalls.size()) - 1; index >= 0; --index) {
        // Clear() from a callback empties the list under the walk.
        if (index >= static_cast<std::ptrdiff_t>(_delayedCalls.size()))
            continue;
        // Held for the step: the callback may clear the list that owns the call.
        const std::shared_ptr<DelayedCall<>> call = _delayedCalls[static_cast<size_t>(index)];
        guard.running = call.get();
        const bool isDone = call->Update(deltaTime);
        guard.running = nullptr;
        if (!isDone)
            continue;
        if (index < static_cast<std::ptrdiff_t>(_delayedCalls.size()) && _delayedCalls[static_cast<size_t>(index)] == call)
            _delayedCalls.erase(_delayedCalls.begin() + index);
        else
            RemoveNow(*call);
    }
}

void KilnDelayedCallScenario::UnlockCalls()
{
    --_callLockCount;
    if (_callLockCount > 0)
        return;
    _callLockCount = 0;
    ApplyPendingCalls();
}

// Entries queued while applying stay queued; the others are applied in order and dropped.
void KilnDelayedCallScenario::ApplyPendingCalls()
{
    const size_t count = _callPending.size();
    for (size_t i = 0; i < count; ++i) {
        auto [call, change] = _callPending[i];
        if (change == PendingChange::Remove)
            Remove(*call);
        else
            Add(std::move(call));
    }
    _callPending.erase(_callPending.begin(), _callPending.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace Kiln::Core
