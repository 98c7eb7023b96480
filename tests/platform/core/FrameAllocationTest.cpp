/*
 * Runs 400 behaviours that move, count fixed steps and, for half of them, loop on a timed wait,
 * then requires 300 further frames to make no heap allocation.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Busy : public Behaviour {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vector3(0.01f, 0, 0)); }
    void FixedUpdate() override { ++steps; }
    Routine Tick()
    {
        for (;;)
            co_await WaitForSeconds{0.05f};
    }
    int steps = 0;
};

} // namespace

TEST(FrameAllocationTest, SteadyStateFramesAllocateNothing)
{
    World world;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = GameObject::Create("Object" + std::to_string(i));
        auto& busy = object.AddComponent<Busy>();
        busy.StartRoutine(busy.Tick());
        GameObject::Create("Child", object.transform()).AddComponent<Busy>();
    }
    world.RunFrames(10, 1.0f / 60.0f); // warm up: Start, lists reserved

    {
        // A direct operator new must register as one allocation; otherwise the zero expected below
        // would also hold with a counter that sees nothing. The scope ends this probe before the
        // real count starts.
        TestSupport::AllocationCounter probe;
        ::operator delete(::operator new(64));
        ASSERT_EQ(probe.Count(), 1u) << "the counting allocator is in place";
    }
    TestSupport::AllocationCounter counter;
    world.RunFrames(300, 1.0f / 60.0f);
    EXPECT_EQ(counter.Count(), 0u);
}
