// Node-list walks and entity churn of the Kiln core.
//   bench_kiln_nodes
// - NodeWalk: one pass over the nodes of 10,000 one-component entities, by index from the
//   last node to the first as systems walk them; per_node is the time of one visit.
// - SimpleSystemWalk: the same through KilnSimpleSystem's Execute (one virtual call per node).
// - EntityChurn: short-lived entities registered and unregistered while two families
//   follow them; allocs_per_cycle counts global operator new calls per register+unregister
//   once the pools have grown (expected 0).

#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "framework/core/KilnSimpleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace Kiln::Core;

class Health : public Engine::Component {
public:
    int value = 0;
};
class Speed : public Engine::Component {
public:
    float value = 1.0f;
};

using HealthNode = KilnNode<Health>;
using MoverNode = KilnNode<Health, Speed>;

/// A world with aCount active entities, each with a Health (and a Speed when asked).
struct Stage {
    explicit Stage(int aCount, bool aWithSpeed = false)
    {
        KilnEngine::Shutdown();
        entities.reserve(static_cast<size_t>(aCount));
        for (int i = 0; i < aCount; ++i) {
            Engine::GameObject& object = Engine::GameObject::Create("entity" + std::to_string(i));
            object.AddComponent<Health>().value = i;
            if (aWithSpeed)
                object.AddComponent<Speed>();
            entities.push_back(&object.AddComponent<KilnEntity>());
        }
    }
    ~Stage() { KilnEngine::Shutdown(); }

    Engine::World world;
    std::vector<KilnEntity*> entities;
};

void NodeWalk(benchmark::State& aState)
{
    Stage stage(10000);
    for (KilnEntity* entity : stage.entities)
        KilnEngine::AddEntity(*entity);
    const auto nodes = KilnEngine::GetNodes<HealthNode>();
    const KilnNodeList<HealthNode>& list = *nodes;
    for (auto _ : aState) {
        for (int32_t i = list.Count() - 1; i >= 0; --i)
            ++list[i].Component1()->value;
        benchmark::ClobberMemory();
    }
    const auto visits = static_cast<double>(aState.iterations()) * list.Count();
    aState.counters["per_node"] = benchmark::Counter(visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(NodeWalk);

class HealthSystem : public KilnSimpleSystem<Health> {
protected:
    void UpdateNode(Health* aHealth) override { ++aHealth->value; }
};

void SimpleSystemWalk(benchmark::State& aState)
{
    Stage stage(10000);
    for (KilnEntity* entity : stage.entities)
        KilnEngine::AddEntity(*entity);
    HealthSystem* system = KilnEngine::Add<HealthSystem>(0);
    for (auto _ : aState) {
        system->Execute();
        benchmark::ClobberMemory();
    }
    const auto visits = static_cast<double>(aState.iterations()) * 10000.0;
    aState.counters["per_node"] = benchmark::Counter(visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SimpleSystemWalk);

void EntityChurn(benchmark::State& aState)
{
    const int alive = static_cast<int>(aState.range(0));
    Stage stage(alive, true);
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    const auto movers = KilnEngine::GetNodes<MoverNode>();
    // Grow every pool and list once.
    for (KilnEntity* entity : stage.entities)
        KilnEngine::AddEntity(*entity);
    for (KilnEntity* entity : stage.entities)
        KilnEngine::RemoveEntity(*entity);

    const size_t before = TestSupport::AllocationCount();
    for (auto _ : aState) {
        for (KilnEntity* entity : stage.entities)
            KilnEngine::AddEntity(*entity);
        for (KilnEntity* entity : stage.entities)
            KilnEngine::RemoveEntity(*entity);
    }
    const size_t allocations = TestSupport::AllocationCount() - before;
    const auto cycles = static_cast<double>(aState.iterations()) * alive;
    aState.counters["allocs_per_cycle"] = static_cast<double>(allocations) / cycles;
    aState.counters["per_cycle"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(healthy->Count() + movers->Count());
}
BENCHMARK(EntityChurn)->Arg(16)->Arg(256);

} // namespace

BENCHMARK_MAIN();
