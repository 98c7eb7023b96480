// A Kiln pool's take and return against making and destroying the same object.
//   bench_kiln_pools
// - PoolTakeReturn: KilnPoolContainer::Get then Add of a pooled copy (activation and
//   deactivation included, as a pooled object pays them); allocs_per_cycle is expected 0.
// - InstantiateDestroy: what the pool replaces: Instantiate the same template and destroy
//   the copy (DestroyImmediate, so the cost is not deferred out of the measurement).
// - PlainNewDelete: new/delete of the bare scene object with its KilnPoolable, without the
//   template copy; the floor of making an object at all.

#include "framework/KilnTypes.h"
#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolContainer.h"
#include "framework/pools/KilnPoolable.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/TypeRegistry.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Kiln::Pools;

/// A live world with a template of one object carrying a KilnPoolable and a child.
struct Stage {
    Stage()
    {
        Kiln::RegisterKilnTypes(Engine::TypeRegistry::Instance());
        sample = Engine::GameObject::CreateDetached("Crate");
        sample->AddComponent<KilnPoolable>();
        Engine::GameObject::Create("Lid", sample->transform());
        holder = &Engine::GameObject::Create("Pools");
    }
    Engine::World world;
    std::unique_ptr<Engine::GameObject> sample;
    Engine::GameObject* holder = nullptr;
};

void PoolTakeReturn(benchmark::State& aState)
{
    Stage stage;
    KilnPoolPreset::Item item;
    item.prefab = stage.sample.get();
    item.initialSize = 4;
    KilnPoolContainer pool(item, &stage.holder->transform());
    pool.Add(pool.Get()); // warm: the stack has its slots
    const size_t before = TestSupport::AllocationCount();
    int64_t cycles = 0;
    for (auto _ : aState) {
        KilnPoolable* object = pool.Get();
        benchmark::DoNotOptimize(object);
        pool.Add(object);
        ++cycles;
    }
    aState.counters["allocs_per_cycle"] = static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(cycles);
    aState.counters["per_cycle"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PoolTakeReturn);

void InstantiateDestroy(benchmark::State& aState)
{
    Stage stage;
    const size_t before = TestSupport::AllocationCount();
    int64_t cycles = 0;
    for (auto _ : aState) {
        Engine::GameObject& copy = Engine::Instantiate(*stage.sample, &stage.holder->transform());
        benchmark::DoNotOptimize(&copy);
        Engine::GameObject::DestroyImmediate(&copy);
        ++cycles;
    }
    aState.counters["allocs_per_cycle"] = static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(cycles);
    aState.counters["per_cycle"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(InstantiateDestroy);

void PlainNewDelete(benchmark::State& aState)
{
    Stage stage;
    const size_t before = TestSupport::AllocationCount();
    int64_t cycles = 0;
    for (auto _ : aState) {
        std::unique_ptr<Engine::GameObject> object = Engine::GameObject::CreateDetached("Crate");
        object->AddComponent<KilnPoolable>();
        benchmark::DoNotOptimize(object.get());
        object.reset();
        ++cycles;
    }
    aState.counters["allocs_per_cycle"] = static_cast<double>(TestSupport::AllocationCount() - before) / static_cast<double>(cycles);
    aState.counters["per_cycle"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainNewDelete);

} // namespace

BENCHMARK_MAIN();
