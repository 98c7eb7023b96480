/*
 * Puts a callback and its delay into a shared call, which the delayed-call scenario then counts
 * down and fires.
 */
#include "framework/core/KilnDelayed.h"

#include "framework/core/KilnLazyScenario.h"

namespace Kiln::Core {

KilnDelayedCallScenario& KilnDelayed::Scenario() { return KilnLazyScenario<KilnDelayedCallScenario, -1>::Get(); }

std::shared_ptr<DelayedCall<>> KilnDelayed::Call(float aDelay, std::function<void()> aFunc)
{
    auto call = std::make_shared<DelayedCall<>>();
    call->SetProcess(std::move(aFunc));
    call->delay = aDelay;
    Scenario().Add(call);
    return call;
}

// Found by address; erasing the list's reference may destroy this object, so touch no members
// afterwards.
void DelayedCall<>::Kill() { KilnDelayed::Scenario().Remove(*this); }

} // namespace Kiln::Core
