/*
 * Checks how coroutines started on a behaviour are resumed and stopped. StartRoutine runs the body
 * up to its first wait, after which World::Step resumes it once the wait is over; Host's routines
 * leave their traces in log and loops, which the tests compare with exact frame counts. A routine
 * ends when it finishes, is stopped, or its object is deactivated or destroyed, but goes on when
 * just the behaviour is disabled.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> log;

    Routine Ticker(int aTimes)
    {
        for (int i = 0; i < aTimes; ++i) {
            log.push_back("tick " + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
        log.push_back("done");
    }
    Routine Waiter(float aSeconds)
    {
        log.push_back("wait");
        co_await WaitForSeconds{aSeconds};
        log.push_back("woke at " + std::to_string(Time::frameCount()));
    }
    Routine Inner()
    {
        log.push_back("inner start");
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer()
    {
        log.push_back("outer start");
        // The wait inside Inner holds Outer up too; when Inner finishes, Outer goes on within the
        // same frame.
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Loop()
    {
        for (;;) {
            ++loops;
            co_await NextFrame{};
        }
    }
    Routine SelfStopper()
    {
        log.push_back("before");
        co_await NextFrame{};
        StopRoutine(selfHandle);
        log.push_back("after stop (same step finishes)");
        co_await NextFrame{};
        log.push_back("never");
    }
    int loops = 0;
    // Must be set before SelfStopper is resumed for the first time. StartRoutine returns at the
    // first wait, so assigning its result is early enough.
    RoutineHandle selfHandle;
};

class RoutineTest : public testing::Test {
protected:
    World world;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame)
{
    RoutineHandle handle = host.StartRoutine(host.Ticker(2));
    EXPECT_EQ(host.log, (std::vector<std::string>{"tick 0"}));
    EXPECT_TRUE(handle.IsRunning());
    world.Step(0.1f);
    world.Step(0.1f);
    // The first tick ran at frame 0 inside StartRoutine, so the second comes with the first frame,
    // and the second frame just finishes the loop.
    EXPECT_EQ(host.log, (std::vector<std::string>{"tick 0", "tick 1", "done"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTime)
{
    // Scaled time decides the wake: with 0.1 s frames at scale 2, 0.2 s has passed after the first
    // frame and 0.4 s after the second, so a 0.3 s wait ends at frame 2.
    const struct {
        float frame;
        float timeScale;
        float wait;
        std::string woke;
    } cases[] = {
        {0.1f, 1.0f, 0.3f, "woke at 3"},
        {0.1f, 2.0f, 0.3f, "woke at 2"},
        {0.25f, 1.0f, 0.0f, "woke at 1"}, // a zero wait still yields a frame
        {0.5f, 0.5f, 1.0f, "woke at 4"},
    };
    for (const auto& testCase : cases) {
        // Puts the frame count back to 0, so that the expected wake frame counts from the start of
        // each case and not from the ten frames before it.
        Time::Reset();
        Time::SetTimeScale(testCase.timeScale);
        host.log.clear();
        host.StartRoutine(host.Waiter(testCase.wait));
        for (int i = 0; i < 10; ++i)
            world.Step(testCase.frame);
        ASSERT_EQ(host.log.size(), 2u);
        EXPECT_EQ(host.log[1], testCase.woke) << "wait " << testCase.wait << " scale " << testCase.timeScale;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, AwaitingAnInnerRoutineRunsItToItsEndFirst)
{
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "inner start"}));
    world.Step(0.1f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopRulesEndRoutines)
{
    RoutineHandle handle = host.StartRoutine(host.Loop());
    world.RunFrames(3, 0.1f);
    // One pass inside StartRoutine and one for each of the three frames.
    EXPECT_EQ(host.loops, 4);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    world.RunFrames(3, 0.1f);
    EXPECT_EQ(host.loops, 4) << "StopRoutine";

    host.StartRoutine(host.Loop());
    host.StartRoutine(host.Loop());
    host.StopAllRoutines();
    world.Step(0.1f);
    // Each of the two starts made one pass at once, 4 + 2 = 6, and the frame after the stop added
    // none.
    EXPECT_EQ(host.loops, 6) << "StopAllRoutines";

    RoutineHandle survivor = host.StartRoutine(host.Loop());
    host.SetEnabled(false);
    world.Step(0.1f);
    EXPECT_TRUE(survivor.IsRunning()) << "disabling the behaviour does not stop its routines";
    host.gameObject().SetActive(false);
    EXPECT_FALSE(survivor.IsRunning()) << "deactivating the object does";
    const int loopsWhenStopped = host.loops;
    host.gameObject().SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(host.loops, loopsWhenStopped) << "and reactivation does not restart them";
}

TEST_F(RoutineTest, RoutineCanStopItself)
{
    host.selfHandle = host.StartRoutine(host.SelfStopper());
    world.RunFrames(3, 0.1f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before", "after stop (same step finishes)"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError)
{
    host.gameObject().SetActive(false);
    ScopedLogCapture capture;
    RoutineHandle handle = host.StartRoutine(host.Loop());
    EXPECT_FALSE(handle.IsRunning());
    // Zero shows that calling Loop() merely creates the routine; its body does not begin until
    // StartRoutine accepts it.
    EXPECT_EQ(host.loops, 0);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "game object 'Host' is inactive"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines)
{
    RoutineHandle handle = host.StartRoutine(host.Loop());
    GameObject::Destroy(&host.gameObject());
    world.Step(0.1f);
    EXPECT_FALSE(handle.IsRunning());
    world.Step(0.1f); // must not resume a routine of a freed behaviour
}
