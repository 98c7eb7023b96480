#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class StepCounter : public Behaviour {
public:
    void FixedUpdate() override
    {
        ++fixedSteps;
        lastFixedDelta = Time::deltaTime();
    }
    int fixedSteps = 0;
    float lastFixedDelta = 0.0f;
};

} // namespace

TEST(FixedStepTest, AccumulatesFrameTimeIntoWholeSteps)
{
    const struct {
        float frame;
        int frames;
        int expectedSteps;
    } cases[] = {
        {0.02f, 50, 50},   // one step per frame
        {0.005f, 200, 50}, // short frames: one step every fourth frame
        {0.05f, 20, 50},   // long frames: two or three steps each
        {0.013f, 100, 65}, // uneven: the remainder carries over
        {1.0f, 3, 24},     // far too long: capped at 8 per frame, the rest dropped
    };
    for (const auto& testCase : cases) {
        World world;
        auto& counter = GameObject::Create("A").AddComponent<StepCounter>();
        world.Step(0.0f); // Start
        for (int i = 0; i < testCase.frames; ++i)
            world.Step(testCase.frame);
        EXPECT_EQ(counter.fixedSteps, testCase.expectedSteps) << "frame " << testCase.frame;
        EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
    }
}

TEST(FixedStepTest, TimeScaleZeroStopsFixedStepsAndScaledTime)
{
    World world;
    auto& counter = GameObject::Create("A").AddComponent<StepCounter>();
    world.Step(0.0f);
    Time::SetTimeScale(0.0f);
    world.RunFrames(10, 0.02f);
    EXPECT_EQ(counter.fixedSteps, 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
    Time::SetTimeScale(1.0f);
}
