// One fixed step of a floor with a heap of pickups lying asleep on it (the money a stage left
// alone gathers at its counters) and one body kept moving beside them. A step should cost
// about the same whatever the heap's size: a body asleep on a static collider is not tested
// against it again.

#include "bench/CircleWalker.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;

namespace {

constexpr float Step = 0.02f;

void BuildHeap(int aPickups)
{
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
    for (int i = 0; i < aPickups; ++i) {
        GameObject& pickup = GameObject::Create("Pickup");
        pickup.transform().SetPosition({static_cast<float>(i % 16) * 0.7f - 5.0f, 0.06f, static_cast<float>(i / 16) * 0.5f - 5.0f});
        pickup.AddComponent<BoxCollider>().SetSize({0.5f, 0.1f, 0.25f});
        pickup.AddComponent<Rigidbody>().SetSleepThreshold(5.0f);
    }
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({20.0f, 0.5f, 0.0f});
    walker.AddComponent<BoxCollider>().SetSize({0.8f, 1.0f, 0.8f});
    auto& body = walker.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& circle = walker.AddComponent<CircleWalker>();
    circle.body = &body;
    circle.radius = 20.0f;
}

void BM_PhysicsStepWithRestingPickups(benchmark::State& aState)
{
    World world;
    BuildHeap(static_cast<int>(aState.range(0)));
    world.RunFrames(300, Step); // six seconds: the heap settles and falls asleep
    for (auto _ : aState)
        world.Step(Step);
    aState.counters["pickups"] = static_cast<double>(aState.range(0));
}
BENCHMARK(BM_PhysicsStepWithRestingPickups)->Arg(0)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
