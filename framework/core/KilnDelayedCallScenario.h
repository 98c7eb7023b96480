#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/KilnScenario.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Kiln::Core {

/// Counts down the delayed calls once per frame on the engine's scaled frame time and
/// fires the calls that are due. While it walks its calls it is locked: calls added or
/// killed from inside a callback are queued and applied when the walk ends, so a call
/// added by a callback first counts down in the next frame, and a call killed by a
/// callback still fires if it comes due later in the same walk.
///
/// A callback that throws ends the walk; the scenario still releases its lock and applies
/// the queued changes, and the throwing call is dropped as fired (see Execute).
class KilnDelayedCallScenario : public KilnScenario {
public:
    enum class PendingChange : int32_t { Add = 0, Remove = 1 };

    KilnDelayedCallScenario();

    using KilnScenario::Add;
    using KilnScenario::Remove;

    /// Schedules aDelayedCall (queued while locked). No duplicate check.
    void Add(std::shared_ptr<DelayedCall<>> aDelayedCall);
    /// Unschedules aDelayedCall if it is scheduled (queued while locked).
    void Remove(DelayedCall<>& aDelayedCall);
    /// Drops every scheduled call; queued changes stay queued.
    void Clear();

    /// Runs the scenario's own systems, then counts down the calls. A disabled scenario
    /// holds its calls.
    void Execute() override;

    /// Scheduled calls, in order of scheduling.
    [[nodiscard]] const std::vector<std::shared_ptr<DelayedCall<>>>& DelayedCalls() const noexcept
    {
        return _delayedCalls;
    }
    [[nodiscard]] bool IsWalking() const noexcept { return _callLockCount > 0; }

private:
    void LockCalls() noexcept { ++_callLockCount; }
    void UnlockCalls();
    void ApplyPendingCalls();
    void RemoveNow(const DelayedCall<>& aDelayedCall);

    int32_t _callLockCount = 0;
    std::vector<std::shared_ptr<DelayedCall<>>> _delayedCalls;
    std::vector<std::pair<std::shared_ptr<DelayedCall<>>, PendingChange>> _callPending;
};

} // namespace Kiln::Core
