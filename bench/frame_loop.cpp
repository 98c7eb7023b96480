// The frame loop's own cost and its heap allocations per frame in steady state.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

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

/// A behaviour with one hook of work, as most stage objects have: the rest of its hooks are
/// left as they are.
class Counter final : public Engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// The three loops below call the same work on the same objects in one run: the world's
// frame (every phase, with its hooks' walks), a loop of std::function calls, and a bare loop.
// Each std::function calls its counter's Update straight (the type is known where it is
// bound), as the world's walk calls the hook bound to the type a behaviour was built as;
// the walk alone also passes by behaviours not started yet and the holes of dropped ones.
void HookLoopWorld(benchmark::State& aState)
{
    Engine::World world;
    const auto objects = static_cast<int>(aState.range(0));
    for (int i = 0; i < objects; ++i)
        Engine::GameObject::Create("Counter").AddComponent<Counter>();
    world.RunFrames(3, 1.0f / 60.0f);
    for (auto _ : aState)
        world.Step(1.0f / 60.0f);
    aState.SetItemsProcessed(aState.iterations() * objects);
}
BENCHMARK(HookLoopWorld)->Arg(1000)->Arg(10000)->Arg(100000);

void HookLoopFunction(benchmark::State& aState)
{
    Engine::World world;
    const auto objects = static_cast<int>(aState.range(0));
    std::vector<std::function<void()>> hooks;
    hooks.reserve(static_cast<size_t>(objects));
    for (int i = 0; i < objects; ++i) {
        Counter* counter = &Engine::GameObject::Create("Counter").AddComponent<Counter>();
        counter->SetEnabled(false); // not walked by the world: the std::function loop calls it
        hooks.emplace_back([counter] { counter->Update(); });
    }
    for (auto _ : aState)
        for (const std::function<void()>& hook : hooks)
            hook();
    aState.SetItemsProcessed(aState.iterations() * objects);
}
BENCHMARK(HookLoopFunction)->Arg(1000)->Arg(10000)->Arg(100000);

void HookLoopBare(benchmark::State& aState)
{
    Engine::World world;
    const auto objects = static_cast<int>(aState.range(0));
    std::vector<Counter*> counters;
    counters.reserve(static_cast<size_t>(objects));
    for (int i = 0; i < objects; ++i) {
        counters.push_back(&Engine::GameObject::Create("Counter").AddComponent<Counter>());
        counters.back()->SetEnabled(false);
    }
    for (auto _ : aState)
        for (Counter* counter : counters)
            ++counter->ticks;
    aState.SetItemsProcessed(aState.iterations() * objects);
}
BENCHMARK(HookLoopBare)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
