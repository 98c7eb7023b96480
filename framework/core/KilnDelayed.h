#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/KilnDelayedCallScenario.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Kiln::Core {

/// Runs callbacks once after a delay in seconds of the engine's scaled frame time:
/// `KilnDelayed::Call(0.25f, [] { ... })`. A call never fires inside Call; it fires in
/// the first walk of the delayed-call scenario at which the frame times counted since it
/// was added reach its delay (a delay of 0 or less: the next walk). Callbacks run on the
/// main thread inside KilnEngine::Execute().
class KilnDelayed {
public:
    KilnDelayed() = delete;

    /// The delayed-call scenario. The first use adds it to the engine's root with
    /// priority -1 (after the shell's scenario at 0); so does the first use after the
    /// root was replaced.
    [[nodiscard]] static KilnDelayedCallScenario& Scenario();

    /// Schedules aFunc to run after aDelay seconds. Keep the result to Kill() it.
    static std::shared_ptr<DelayedCall<>> Call(float aDelay, std::function<void()> aFunc);

    /// Schedules aFunc to run after aDelay seconds with the arguments given here (copied).
    template <typename TFunc, typename... TArgs>
        requires(sizeof...(TArgs) >= 1 && sizeof...(TArgs) <= 4 &&
                 std::is_invocable_v<TFunc&, std::decay_t<TArgs>&...>)
    static std::shared_ptr<DelayedCall<>> Call(float aDelay, TFunc&& aFunc, TArgs&&... aArgs)
    {
        auto call = std::make_shared<DelayedCall<std::decay_t<TArgs>...>>();
        call->SetProcess(std::forward<TFunc>(aFunc));
        call->SetArgumens(std::forward<TArgs>(aArgs)...);
        call->delay = aDelay;
        Scenario().Add(call);
        return call;
    }
};

} // namespace Kiln::Core
