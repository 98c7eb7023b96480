/*
 * Tests callbacks that are scheduled with a delay and fire from the engine's per-frame walk. Each
 * Frame sets the frame time and then runs the engine, whose root scenario holds the delayed-call
 * scenario; a call fires once its summed, scaled frame time reaches the delay. Engine and clock
 * are static state shared between tests, so the fixture resets both before and after each one.
 * Calls are walked from the last scheduled to the first, and calls added or killed by a callback
 * take effect when the walk ends.
 */
#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Kiln::Core;

namespace {

class KilnDelayedTest : public testing::Test {
protected:
    void SetUp() override
    {
        KilnEngine::Shutdown();
        Engine::Time::Reset();
    }
    void TearDown() override
    {
        KilnEngine::Shutdown();
        Engine::Time::Reset();
    }

    /// One frame of aSeconds through the engine's per-frame entry point.
    static void Frame(float aSeconds = 0.125f)
    {
        // The clock goes first, so that the walk counts this frame's length.
        Engine::Time::BeginFrame(aSeconds);
        KilnEngine::Execute();
    }

    /// The 1-based walk in which a call first fires, or 0 if not within aMaxWalks.
    static int WalkThatFires(float aDelay, float aFrame, int aMaxWalks = 10)
    {
        bool fired = false;
        KilnDelayed::Call(aDelay, [&] { fired = true; });
        for (int walk = 1; walk <= aMaxWalks; ++walk) {
            Frame(aFrame);
            if (fired)
                return walk;
        }
        return 0;
    }
};

// Marks its place in the root's walk. The log pointer starts null because Add<T> passes no
// constructor arguments, and Execute does not check it, so it must be set before the first frame.
class OrderProbe : public ISystem, public IExecuteSystem {
public:
    std::vector<std::string>* log = nullptr;
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { log->push_back("menu"); }
};

} // namespace

TEST_F(KilnDelayedTest, ACallFiresInTheFirstWalkAtWhichTheSummedFrameTimesReachItsDelay)
{
    struct Case {
        float delay;
        int walk;
    };
    // 0.125 and its sums are exact in binary, so the limits are sharp: 0.25 is reached in walk 2,
    // 0.3 in walk 3 at 0.375, and 1.0 in walk 8. Zero and negative delays are already due and fire
    // in walk 1.
    const Case cases[] = {{0.25f, 2}, {0.3f, 3}, {0.125f, 1}, {0.0f, 1}, {-1.0f, 1}, {1.0f, 8}};
    for (const Case& aCase : cases)
        EXPECT_EQ(WalkThatFires(aCase.delay, 0.125f), aCase.walk) << "delay " << aCase.delay;
}

TEST_F(KilnDelayedTest, DelaysCountScaledFrameTime)
{
    // A frame of 0.25 now counts as 0.125, so a delay of 0.25 takes two walks.
    Engine::Time::SetTimeScale(0.5f);
    EXPECT_EQ(WalkThatFires(0.25f, 0.25f), 2);
    // The sum now stays at 0, which reaches a delay of 0 but not one of 0.1.
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(WalkThatFires(0.0f, 0.25f), 1) << "a due call fires even while time stands still";
    EXPECT_EQ(WalkThatFires(0.1f, 0.25f, 5), 0);
}

TEST_F(KilnDelayedTest, ACallNeverFiresInsideCall)
{
    bool fired = false;
    // Even an overdue call waits for the next walk, and no frame is run here.
    KilnDelayed::Call(-5.0f, [&] { fired = true; });
    EXPECT_FALSE(fired);
}

TEST_F(KilnDelayedTest, TheScenarioJoinsTheRootAtMinusOneAndRunsAfterTheShellScenario)
{
    std::vector<std::string> log;
    // The probe at 0 stands above the delayed calls at -1, so it runs first in the same frame.
    KilnEngine::Add<OrderProbe>(0)->log = &log;
    KilnDelayed::Call(0.0f, [&] { log.push_back("delayed"); });

    EXPECT_EQ(KilnEngine::Get<KilnDelayedCallScenario>(), &KilnDelayed::Scenario());
    // The list ascends by priority, so the front entry is the one that runs last.
    EXPECT_EQ(KilnEngine::Scenario().Systems().front().Priority(), -1);
    EXPECT_EQ(KilnDelayed::Scenario().Name(), "Delayed Call Scenario");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "delayed"}));
}

TEST_F(KilnDelayedTest, CallbacksReceiveTheArgumentsGivenToCall)
{
    std::vector<std::string> seen;
    KilnDelayed::Call(0.0f, [&](int aCount, std::string aWord) { seen.push_back(std::to_string(aCount) + aWord); }, 3,
                      std::string("x"));
    KilnDelayed::Call(0.0f, [&](int a, int b, int c, int d) { seen.push_back(std::to_string(a + b + c + d)); }, 1, 2, 3,
                      4);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "3x"})) << "later calls are walked first";
}

TEST_F(KilnDelayedTest, ACallScheduledByACallbackIsNotUpdatedInTheSameWalk)
{
    int inner = 0;
    // The inner call is queued during the walk. After the first frame the outer one is spent, and
    // the single call left is the inner one.
    KilnDelayed::Call(0.0f, [&] { KilnDelayed::Call(0.0f, [&] { ++inner; }); });
    Frame();
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(KilnDelayed::Scenario().DelayedCalls().size(), 1u);
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(KilnDelayedTest, ACallKilledByAnEarlierCallbackInTheWalkStillFiresIfItIsDue)
{
    int dueFired = 0;
    bool laterFired = false;
    // The walk goes from the last scheduled to the first, so the killer runs first.
    auto due = KilnDelayed::Call(0.1f, [&] { ++dueFired; });
    auto notDue = KilnDelayed::Call(5.0f, [&] { laterFired = true; });
    KilnDelayed::Call(0.1f, [&] {
        due->Kill();
        notDue->Kill();
    });

    // One frame of 0.125 passes the delay of 0.1. The killer's requests are only queued, so due is
    // still walked and fires, while notDue is far from its 5 seconds.
    Frame();
    EXPECT_EQ(dueFired, 1);
    EXPECT_TRUE(KilnDelayed::Scenario().DelayedCalls().empty()) << "the kills apply when the walk ends";
    // 50 frames of 0.125 are 6.25 seconds, past the delay of 5, so notDue would have fired by now
    // had it survived.
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_FALSE(laterFired);
    EXPECT_EQ(dueFired, 1);
}

TEST_F(KilnDelayedTest, KillOutsideTheWalkRemovesAtOnceAndIgnoresSpentCalls)
{
    bool fired = false;
    auto call = KilnDelayed::Call(0.5f, [&] { fired = true; });
    call->Kill();
    EXPECT_TRUE(KilnDelayed::Scenario().DelayedCalls().empty());
    // Killing the same call again has no effect, and the handle remains usable.
    call->Kill();

    auto spent = KilnDelayed::Call(0.0f, [] {});
    Frame();
    spent->Kill();
    // This call was never handed to a scenario, so Kill has nothing to remove it from.
    DelayedCall<> neverScheduled;
    neverScheduled.Kill();
    // Eight frames add a full second, enough for the killed call's delay of 0.5 to run out.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FALSE(fired);
}

TEST_F(KilnDelayedTest, AThrowingCallbackLeavesTheScenarioUnlockedWithItsQueuedChangesApplied)
{
    std::vector<std::string> log;
    KilnDelayed::Call(0.0f, [&] { log.push_back("first scheduled"); });
    auto victim = KilnDelayed::Call(3.0f, [&] { log.push_back("victim"); });
    KilnDelayed::Call(0.0f, [&] {
        log.push_back("thrower");
        KilnDelayed::Call(0.0f, [&] { log.push_back("added before the error"); });
        victim->Kill();
        throw std::runtime_error("callback failed");
    });

    // The thrower was scheduled last and runs first, so its exception leaves "first scheduled"
    // uncalled but still in the list.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"thrower"})) << "the error ends the walk";
    EXPECT_FALSE(KilnDelayed::Scenario().IsWalking());
    EXPECT_EQ(KilnDelayed::Scenario().DelayedCalls().size(), 2u)
        << "the thrower is dropped, the victim killed, the new call scheduled";

    log.clear();
    Frame();
    // The call added before the error went to the end of the list, so it now runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"added before the error", "first scheduled"}));
    // 40 frames of 0.125 are 5 seconds, past the victim's delay of 3, and the log must not grow.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(KilnDelayedTest, ClearFromACallbackEndsTheWalkSafely)
{
    int fired = 0;
    KilnDelayed::Call(0.0f, [&] { ++fired; });
    // Scheduled last, so it runs first and clears the list before the other call is reached.
    KilnDelayed::Call(0.0f, [&] {
        ++fired;
        KilnDelayed::Scenario().Clear();
    });
    Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(KilnDelayed::Scenario().DelayedCalls().empty());
}

TEST_F(KilnDelayedTest, ANewRootGetsAFreshScenarioOnTheNextUse)
{
    KilnDelayedCallScenario* first = &KilnDelayed::Scenario();
    // The old root is kept in previous, together with its delayed-call scenario. The next Call
    // sets up another one in the root now in use, and only that one is run by Frame.
    auto previous = KilnEngine::SetScenario(nullptr);
    bool fired = false;
    KilnDelayed::Call(0.0f, [&] { fired = true; });
    EXPECT_EQ(KilnEngine::Get<KilnDelayedCallScenario>(), &KilnDelayed::Scenario());
    EXPECT_NE(previous->Get<KilnDelayedCallScenario>(), nullptr);
    EXPECT_EQ(previous->Get<KilnDelayedCallScenario>(), first);
    Frame();
    EXPECT_TRUE(fired);
}
