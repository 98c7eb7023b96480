// A headless frame of the whole game on the real level 0 with every area bought, every
// assistant at work and the autoplay playing: its cost and its heap allocations in steady
// state. harvestline-sim frames reports the same run with percentiles. A second run leaves
// money lying at every counter, as a stage nobody collects from gathers it, and times the
// frames of the stage alone (no one collects it meanwhile).

#include "app/AutoplayRun.h"
#include "app/GameHost.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"
#include "production/money/Money.h"
#include "production/money/MoneyLauncher.h"
#include "production/sales/CustomerContainer.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

/// Runs aBody(host, run) on a new stage played headless from an in-memory store (nothing is
/// written) once it is playable; skips the benchmark when it does not load.
template <typename Body>
void OnPlayableStage(benchmark::State& aState, Body&& aBody)
{
    Engine::LogConsole::SetSink([](Engine::LogChannel, std::string_view) {});
    Engine::Random::InitState(1);
    Engine::Application::SetHeadless(true);
    GameHost host;
    GameHost::OpenStore({});
    if (!host.LoadBootstrap()) {
        aState.SkipWithError("the bootstrap scene did not load");
    } else if (AutoplayRun run(host.World()); !run.WaitUntilPlayable()) {
        aState.SkipWithError("the level did not become playable");
    } else {
        aBody(host, run);
    }
    Engine::LogConsole::SetSink({});
}

void StageFrame(benchmark::State& aState)
{
    OnPlayableStage(aState, [&aState](GameHost&, AutoplayRun& aRun) {
        if (aState.range(0) != 0) {
            AutoplayRun::BuyEverything();
            GameManager::Instance()->SetMoney(1'000'000);
        }
        aRun.StepFor(30.0f); // assistants set out, belts fill, pools reach their working size
        const size_t before = TestSupport::AllocationCount();
        int64_t frames = 0;
        for (auto _ : aState) {
            aRun.Step();
            ++frames;
        }
        aState.counters["allocations_per_frame"] =
            static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
        aState.counters["areas_bought"] = aRun.Progress().Bought();
    });
}
BENCHMARK(StageFrame)->ArgName("everything_unlocked")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void StageFrameWithMoneyAtTheCounters(benchmark::State& aState)
{
    OnPlayableStage(aState, [&aState](GameHost& aHost, AutoplayRun& aRun) {
        AutoplayRun::BuyEverything();
        aRun.StepFor(30.0f);
        // Sales enough to reach each counter's heap limit; then the heaps settle and freeze.
        std::vector<CustomerContainer*> counters;
        Engine::ComponentIndex::Collect(counters);
        for (int sale = 0; sale < aState.range(0); ++sale)
            for (CustomerContainer* counter : counters)
                MoneyLauncher::Launch(counter->transform().position() + Engine::Vector3(0.0f, 1.0f, 0.0f),
                                      counter->transform().forward(), 25);
        const float frame = AutoplayRun::kFrameTime;
        aHost.World().RunFrames(600, frame);
        std::vector<Money*> money;
        Engine::ComponentIndex::Collect(money);
        for (auto _ : aState)
            aHost.World().Step(frame);
        aState.counters["counters"] = static_cast<double>(counters.size());
        aState.counters["money_lying"] = static_cast<double>(money.size());
    });
}
BENCHMARK(StageFrameWithMoneyAtTheCounters)->ArgName("sales_per_counter")->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
