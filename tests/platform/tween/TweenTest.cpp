/*
 * Pins down how a single tween behaves, from the moment it reads its start value through delay,
 * loops, pause and kill to its callbacks and the end of its handle. Each test starts tweens on
 * local variables, steps TweenManager by hand and compares the variables, callback records or
 * handle state. Most steps are multiples of a quarter second, which a float holds exactly, so
 * expected values can be worked out by hand. Nothing moves between calls to Update, but killing
 * with completion writes the end value at once.
 */
#include "platform/tween/Tween.h"

#include "TweenTestSupport.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::TweenManager;
using TweenTestSupport::FloatTo;

class TweenTest : public TweenTestSupport::TweenFixture {};

TEST_F(TweenTest, MovesFromTheValueReadAtStartToTheEndValue)
{
    float value = 2.0f;
    FloatTo(value, 6.0f, 1.0f);
    // A quarter of the way from 2 to 6 is 2 + 4 × 0.25 = 3; the next step brings the time to 0.75
    // and the value to 5.
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, FrameStepPastTheEndLandsExactlyOnTheEndValueAndCompletesOnce)
{
    float value = 0.1f;
    int completions = 0;
    // OutBack overshoots its end before settling, and the two steps add up to 1.5 s for a
    // one-second tween. The exact comparison therefore requires the last write to be the end value
    // itself, not an eased result near it.
    Tween tween = FloatTo(value, 0.7f, 1.0f, Ease::OutBack).OnComplete([&completions] { ++completions; });
    TweenManager::Update(0.75f);
    TweenManager::Update(0.75f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    TweenManager::Update(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(TweenTest, WaitsForItsDelayAndReadsTheStartValueWhenTheDelayEnds)
{
    float value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetDelay(0.5f);
    TweenManager::Update(0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 2.0f; // changed by someone else while the tween waits
    TweenManager::Update(0.5f); // 0.25 s into the tween
    // The start is the 2 written during the wait, so a quarter of the way is 2 + 8 × 0.25 = 4. A
    // start read at creation would give 2.5.
    EXPECT_FLOAT_EQ(value, 4.0f);
    TweenManager::Update(0.75f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ZeroDurationFinishesAtTheNextUpdate)
{
    float value = 0.0f;
    bool isComplete = false;
    FloatTo(value, 3.0f, 0.0f).OnComplete([&isComplete] { isComplete = true; });
    EXPECT_EQ(value, 0.0f);
    // Creating the tween writes nothing, even with no duration; it takes an Update to finish it,
    // and a step of zero is enough.
    TweenManager::Update(0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(isComplete);
}

// One row of the loop table. The elapsed time must be a multiple of 0.25, because the test
// advances in frames of that length and would otherwise overshoot it. A loop count of 0 plays once
// and -1 never ends.
struct LoopCase {
    const char* description;
    int loops;
    LoopType type;
    float elapsed;
    float expected;
    bool isActive;
};

class TweenLoopTest : public TweenTestSupport::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfterElapsedTime)
{
    const LoopCase& sample = GetParam();
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetLoops(sample.loops, sample.type);
    // Quarter-second frames keep the clock exact.
    for (float time = 0.0f; time < sample.elapsed; time += 0.25f)
        TweenManager::Update(0.25f);
    // For yoyo, odd-numbered loops run forwards and even-numbered ones backwards. At 1.25 s the
    // second loop is 0.25 in, giving 1 - 0.25 = 0.75; at 3.25 s the fourth loop gives the same. An
    // even count therefore ends on the start value and an odd count on the end value.
    EXPECT_FLOAT_EQ(value, sample.expected) << sample.description;
    EXPECT_EQ(tween.IsActive(), sample.isActive) << sample.description;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoopTest,
    ::testing::Values(LoopCase{"restart, second loop", 2, LoopType::Restart, 1.25f, 0.25f, true},
                      LoopCase{"restart ends on the end value", 2, LoopType::Restart, 2.0f, 1.0f, false},
                      LoopCase{"yoyo plays the second loop backwards", 2, LoopType::Yoyo, 1.25f, 0.75f, true},
                      LoopCase{"yoyo of two ends on the start value", 2, LoopType::Yoyo, 2.0f, 0.0f, false},
                      LoopCase{"yoyo of three ends on the end value", 3, LoopType::Yoyo, 3.0f, 1.0f, false},
                      LoopCase{"zero loops play once", 0, LoopType::Restart, 1.0f, 1.0f, false},
                      LoopCase{"endless restart keeps going", -1, LoopType::Restart, 10.25f, 0.25f, true},
                      LoopCase{"endless yoyo keeps going", -1, LoopType::Yoyo, 3.25f, 0.75f, true}));

TEST_F(TweenTest, LoopsWithADelayWaitOnlyOnce)
{
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetDelay(1.0f).SetLoops(2);
    // One second of delay plus half of the first loop gives 0.5. Another second lands halfway
    // through the second loop, again 0.5; a repeated delay would still be waiting there. The total
    // is 1 + 2 × 1 = 3 s.
    TweenManager::Update(1.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    TweenManager::Update(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    TweenManager::Update(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsOnComplete)
{
    float value = 0.0f;
    int completions = 0;
    int kills = 0;
    Tween tween = FloatTo(value, 1.0f, 1.0f)
                      .OnComplete([&completions] { ++completions; })
                      .OnKill([&kills] { ++kills; });
    TweenManager::Update(0.25f);
    tween.Kill();
    // A further step after the kill shows that the value stays where it was and that OnKill is not
    // called again.
    TweenManager::Update(1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsOnCompleteAtOnce)
{
    float value = 0.0f;
    std::vector<std::string> calls;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetDelay(5.0f).SetLoops(-1)
                      .OnComplete([&calls] { calls.push_back("complete"); })
                      .OnKill([&calls] { calls.push_back("kill"); });
    // Neither the five-second delay nor the endless loops hold this back: the end value is written
    // and both callbacks run inside the call, completion before kill.
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    // The handle is inactive by now, so both calls must do nothing and the list stays at two
    // entries.
    tween.Kill(true);
    tween.Complete();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, HandleOfAFinishedTweenStaysInactiveAfterItsSlotIsReused)
{
    float value = 0.0f;
    Tween old = FloatTo(value, 1.0f, 0.25f);
    TweenManager::Update(0.5f);
    Tween fresh = FloatTo(value, 5.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // Calls through the old handle must not reach the new tween. If the delay leaked into it, the
    // value would still be 1 after the next step instead of 1 + 4 × 0.25 = 2.
    old.Kill();
    old.SetDelay(3.0f);
    EXPECT_TRUE(fresh.IsActive());
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsStillUntilPlayed)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f);
    TweenManager::Update(0.25f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    // The half second spent paused is not made up: 0.25 + 0.5 = 0.75.
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, CallbacksOfTweensFinishingInOneFrameRunInStartOrder)
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<char> order;
    // The durations are deliberately out of step with the start order: b is the shortest, yet in a
    // frame that finishes all three its callback still runs second.
    FloatTo(a, 1.0f, 0.75f).OnComplete([&order] { order.push_back('a'); });
    FloatTo(b, 1.0f, 0.25f).OnComplete([&order] { order.push_back('b'); });
    FloatTo(c, 1.0f, 0.5f).OnComplete([&order] { order.push_back('c'); });
    TweenManager::Update(1.0f);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(TweenTest, CompletionCallbackMayStartATweenThatAdvancesFromTheNextFrame)
{
    float value = 0.0f;
    Tween second;
    // The new tween takes no part in the step that started it, so the value is still 1 after that
    // Update. The next half second carries it halfway from 1 to 3, which is 2.
    FloatTo(value, 1.0f, 0.5f).OnComplete([&value, &second] { second = FloatTo(value, 3.0f, 1.0f); });
    TweenManager::Update(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, CompletionCallbackMayKillOtherTweensAndItself)
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // The callback captures these handles by reference, so they are declared before it and must
    // all be assigned before the first Update. The start order puts one tween before the finishing
    // one in the frame and one after it, so the callback hits both a tween already advanced and
    // one still waiting.
    Tween first, later, earlier;
    earlier = FloatTo(c, 1.0f, 2.0f);
    first = FloatTo(a, 1.0f, 0.5f).OnComplete([&] {
        // This tween is already completing, so completing it again must not call this callback a
        // second time.
        first.Kill(true);
        later.Kill();
        earlier.Kill(true);
    });
    later = FloatTo(b, 1.0f, 2.0f);
    TweenManager::Update(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f); // killed before its turn in the frame
    EXPECT_EQ(c, 1.0f); // completed by the callback
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
    TweenManager::Update(0.5f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(TweenTest, KillingAndRestartingTheSamePropertyInACallbackIsSafe)
{
    float value = 0.0f;
    Tween current;
    int restarts = 0;
    // A component that kills its running tween before starting another, from a callback.
    std::function<void()> restart = [&] {
        // On the first call the handle is still empty; on later calls it belongs to the tween
        // whose completion is running. Kill has to be harmless in both cases.
        current.Kill();
        if (++restarts < 3)
            current = FloatTo(value, static_cast<float>(restarts), 0.25f).OnComplete([&restart] { restart(); });
    };
    // This direct call counts 1 and starts a tween to 1; its completion counts 2 and starts one to
    // 2; that completion counts 3 and starts nothing. Two of the four frames do the work, and the
    // rest show that nothing follows.
    restart();
    for (int frame = 0; frame < 4; ++frame)
        TweenManager::Update(0.25f);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
}

// Smallest object a tween can be linked to; the tests delete it by hand while the tween is
// running.
struct LinkedObject final : Engine::Object {
    std::string_view DisplayName() const override { return "LinkedObject"; }
};

TEST_F(TweenTest, TweenLinkedToADestroyedObjectIsKilledSilently)
{
    float value = 0.0f;
    int callbacks = 0;
    auto* object = new LinkedObject();
    Tween tween = FloatTo(value, 1.0f, 1.0f)
                      .SetLink(Engine::Handle<LinkedObject>(object))
                      .OnComplete([&callbacks] { ++callbacks; })
                      .OnKill([&callbacks] { ++callbacks; });
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    delete object;
    // The tween would reach 0.5 in this step; with its object gone it ends at 0.25 instead, and
    // neither OnComplete nor OnKill runs, not even after the completing kill below.
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, CompletingATweenWhoseLinkIsGoneWritesNothing)
{
    float value = 0.0f;
    auto* object = new LinkedObject();
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetLink(object);
    delete object;
    // No Update comes between the deletion and this call, so the kill itself has to notice that
    // the link is gone before it writes the end value.
    tween.Kill(true);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndValueIsAnOffsetFromTheStart)
{
    float value = 10.0f;
    // The end becomes 10 + 360 = 370, with 190 halfway. Taken as an absolute end, 360 would give
    // 185 there.
    FloatTo(value, 360.0f, 1.0f).SetRelative();
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 190.0f);
    TweenManager::Update(0.5f);
    EXPECT_EQ(value, 370.0f);
}

TEST_F(TweenTest, TweensWithoutAnEaseUseTheDefaultEase)
{
    EXPECT_EQ(TweenManager::DefaultEase(), Ease::OutQuad);
    float value = 0.0f;
    // Goes to Tween::To directly because FloatTo always sets an ease. OutQuad at half time gives 1
    // - 0.5 × 0.5 = 0.75, while InQuad below gives 0.5 × 0.5 = 0.25.
    Tween::To([&value] { return value; }, [&value](float aValue) { value = aValue; }, 1.0f, 1.0f);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);

    TweenManager::SetDefaultEase(Ease::InQuad);
    float other = 0.0f;
    Tween::To([&other] { return other; }, [&other](float aValue) { other = aValue; }, 1.0f, 1.0f);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenTest, AnimationCurveAsEaseGivesTheFractionAtNormalisedTime)
{
    const Engine::AnimationCurve pop{{Engine::Keyframe{0, 0}, Engine::Keyframe{0.5f, 1}, Engine::Keyframe{1, 0}}};
    float value = 1.0f;
    // The curve is sampled at time divided by duration: 1 s of 2 is 0.5, where the curve is 1 and
    // the value reaches its full 1.2.
    FloatTo(value, 1.2f, 2.0f).SetEase(pop);
    TweenManager::Update(1.0f);
    EXPECT_FLOAT_EQ(value, 1.2f);
    TweenManager::Update(1.5f);
    EXPECT_EQ(value, 1.0f); // the curve ends at 0, so the tween ends on its start value
}

TEST_F(TweenTest, TweensVectorsColoursAndRotations)
{
    Engine::Vector2 position2{0, 0};
    Engine::Vector3 position3{0, 0, 0};
    Engine::Color colour{0, 0, 0, 0};
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    Tween::To([&] { return position2; }, [&](Engine::Vector2 aValue) { position2 = aValue; }, Engine::Vector2{2, 4}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return position3; }, [&](Engine::Vector3 aValue) { position3 = aValue; }, Engine::Vector3{2, 4, 8}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return colour; }, [&](Engine::Color aValue) { colour = aValue; }, Engine::Color{1, 1, 1, 1}, 1.0f)
        .SetEase(Ease::Linear);
    // Kept in a variable so the final rotation can be compared exactly with the value passed in;
    // the halfway rotation is only compared by angle, within a tolerance.
    const Engine::Quaternion end = Engine::Quaternion::Euler(0, 90, 0);
    Tween::To([&] { return rotation; }, [&](Engine::Quaternion aValue) { rotation = aValue; }, end, 1.0f)
        .SetEase(Ease::Linear);
    TweenManager::Update(0.5f);
    EXPECT_EQ(position2, (Engine::Vector2{1, 2}));
    EXPECT_EQ(position3, (Engine::Vector3{1, 2, 4}));
    EXPECT_EQ(colour, (Engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(Engine::Quaternion::Angle(rotation, Engine::Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    TweenManager::Update(0.5f);
    EXPECT_EQ(rotation, end);
}

TEST_F(TweenTest, TargetWithWiderCapturesWorksFromTheSlotsColdStorage)
{
    Engine::Vector3 position{0, 0, 0};
    // The offset separates the tweened value from the stored one. The getter starts at 0 - 1 = -1,
    // halfway to 3 is 1, and the setter stores 1 + 1 = 2; at the end it stores 3 + 1 = 4.
    Engine::Vector3 offset{1, 1, 1};
    // Two references per lambda: too wide to sit beside the clock.
    Tween::To([&position, &offset] { return position - offset; },
              [&position, &offset](Engine::Vector3 aValue) { position = aValue + offset; }, Engine::Vector3{3, 3, 3}, 1.0f)
        .SetEase(Ease::Linear);
    TweenManager::Update(0.5f);
    EXPECT_EQ(position, (Engine::Vector3{2, 2, 2}));
    TweenManager::Update(0.5f);
    EXPECT_EQ(position, (Engine::Vector3{4, 4, 4}));
}

TEST_F(TweenTest, RotationTakesTheShortestArc)
{
    Engine::Quaternion rotation = Engine::Quaternion::Euler(0, 170, 0);
    Tween::To([&] { return rotation; }, [&](Engine::Quaternion aValue) { rotation = aValue; },
              Engine::Quaternion::Euler(0, -170, 0), 1.0f)
        .SetEase(Ease::Linear);
    // From 170 to -170 degrees is 20 degrees by way of 180 and 340 by way of 0, so the halfway
    // point must be 180.
    TweenManager::Update(0.5f);
    EXPECT_NEAR(Engine::Quaternion::Angle(rotation, Engine::Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
}

} // namespace
