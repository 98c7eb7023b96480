// One fixed step of a stage-sized scene: 200 static boxes, 20 triggers and a player
// body walking a circle through them with a child trigger around it.

#include "bench/CircleWalker.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace Engine;

namespace {

// Measures the time and the heap allocations of one physics step after the scene has already run
// for 100 steps. The benchmark makes a World, has BuildStage fill it and runs it until it has
// settled, and the measured loop then does nothing but step it. The World has to be made before
// BuildStage is called, because the Create calls there name no world. The counters are read once
// the loop has ended.
constexpr float Step = 0.02f;

// Gives each trigger a stay callback that only adds one, so a step's cost includes making the call
// but almost no work inside it.
class StayCounter : public Behaviour {
public:
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

void BuildStage()
{
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
    // 199 boxes and the floor make the 200 static ones.
    for (int i = 0; i < 199; ++i) {
        GameObject& box = GameObject::Create("Box");
        // A grid of 20 columns 3 apart and 10 rows 6 apart. The last box, i = 198, is in column 18
        // and row 9, at x 25.5 and z 27, still on the floor, which ends at 30.
        box.transform().SetPosition({static_cast<float>(i % 20) * 3.0f - 28.5f, 0.5f, static_cast<float>(i / 20) * 6.0f - 27.0f});
        box.AddComponent<BoxCollider>().SetSize({0.8f, 1.0f, 0.8f});
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& trigger = GameObject::Create("Trigger");
        // 0.314159 is a twentieth of a full turn in radians, so the triggers are spread evenly
        // round a circle of radius 12.
        const float angle = static_cast<float>(i) * 0.314159f;
        trigger.transform().SetPosition({std::cos(angle) * 12.0f, 0.5f, std::sin(angle) * 12.0f});
        auto& box = trigger.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 1.0f, 2.0f});
        box.SetIsTrigger(true);
        trigger.AddComponent<StayCounter>();
    }
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition({12.0f, 1.0f, 0.0f});
    player.AddComponent<BoxCollider>().SetSize({0.8f, 1.0f, 0.8f});
    auto& body = player.AddComponent<Rigidbody>();
    // Contacts can push this body but not tip it over.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    player.AddComponent<CircleWalker>().body = &body;
    GameObject& magnet = GameObject::Create("Magnet", player.transform());
    auto& sphere = magnet.AddComponent<SphereCollider>();
    sphere.SetRadius(2.5f);
    sphere.SetIsTrigger(true);
}

void BM_PhysicsStepWithTriggers(benchmark::State& aState)
{
    World world;
    BuildStage();
    world.RunFrames(100, Step); // settle and warm the caches
    // Counted after the warm-up, so memory claimed in the first 100 steps is left out.
    const size_t allocationsBefore = TestSupport::AllocationCount();
    long steps = 0;
    for (auto _ : aState) {
        world.Step(Step);
        ++steps;
    }
    aState.counters["allocations_per_step"] =
        static_cast<double>(TestSupport::AllocationCount() - allocationsBefore) / static_cast<double>(steps > 0 ? steps : 1);
    aState.counters["colliders"] = PhysicsWorld::Current().SimulatedColliderCount();
    aState.counters["overlaps"] = PhysicsWorld::Current().OverlapCount();
}
BENCHMARK(BM_PhysicsStepWithTriggers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
