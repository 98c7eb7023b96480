// The frame loop's own cost and its heap allocations per frame in steady state.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

class Mover final : public Engine::Behaviour {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Engine::Vector3(0.01f, 0, 0)); }
    void FixedUpdate() override { ++steps; }
    Engine::Routine Tick()
    {
        for (;;)
            co_await Engine::WaitForSeconds{0.1f};
    }
    int steps = 0;
};

void FrameLoop(benchmark::State& aState)
{
    Engine::World world;
    const auto objects = static_cast<int>(aState.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& mover = Engine::GameObject::Create("Mover").AddComponent<Mover>();
        mover.StartRoutine(mover.Tick());
    }
    world.RunFrames(10, 1.0f / 60.0f);
    const size_t before = TestSupport::AllocationCount();
    int64_t frames = 0;
    for (auto _ : aState) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    aState.counters["allocations_per_frame"] =
        static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
    aState.counters["behaviours"] = objects;
}
BENCHMARK(FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
