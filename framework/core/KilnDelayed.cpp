#include "framework/core/KilnDelayed.h"

#include "framework/core/KilnEngine.h"

namespace Kiln::Core {

namespace {

struct DelayedState {
    KilnDelayedCallScenario* scenario = nullptr;
    uint64_t rootVersion = 0; ///< the root the scenario was added to
};

DelayedState& State()
{
    static DelayedState state;
    return state;
}

} // namespace

KilnDelayedCallScenario& KilnDelayed::Scenario()
{
    DelayedState& state = State();
    if (state.scenario == nullptr || state.rootVersion != KilnEngine::ScenarioVersion()) {
        state.scenario = KilnEngine::Add<KilnDelayedCallScenario>(-1);
        state.rootVersion = KilnEngine::ScenarioVersion();
    }
    return *state.scenario;
}

std::shared_ptr<DelayedCall<>> KilnDelayed::Call(float aDelay, std::function<void()> aFunc)
{
    auto call = std::make_shared<DelayedCall<>>();
    call->SetProcess(std::move(aFunc));
    call->delay = aDelay;
    Scenario().Add(call);
    return call;
}

void DelayedCall<>::Kill() { KilnDelayed::Scenario().Remove(*this); }

} // namespace Kiln::Core
