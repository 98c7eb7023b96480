/*
 * Checks how a Sequence places tweens, intervals and callbacks on one timeline and plays them. The
 * tests build a sequence, move time by hand with TweenManager::Update, and compare the animated
 * floats and the recorded calls after each step. The manager keeps a sequence running even if its
 * handle is dropped, so several tests hold no handle at all. The rest covers killing, completing
 * and pausing, also from within a callback, and what happens when adding is refused.
 */
#include "platform/tween/Sequence.h"

#include "TweenTestSupport.h"
#include "platform/log/LogConsole.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Sequence;
using Engine::Tween;
using Engine::TweenManager;
using TweenTestSupport::FloatTo;

class SequenceTest : public TweenTestSupport::TweenFixture {};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherEachFromWhereThePreviousEnded)
{
    float scale = 1.0f;
    Sequence sequence = Sequence::Create()
                            .Append(FloatTo(scale, 1.5f, 0.5f))
                            .Append(FloatTo(scale, 0.5f, 0.5f))
                            .Append(FloatTo(scale, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    // The second tween runs from 1.5 to 0.5 and so passes 1.0 at 0.75 s. A start value read at
    // creation would be 1.0 and give 0.75 there, so each tween must read it when it begins.
    const std::vector<float> expected{1.25f, 1.5f, 1.0f, 0.5f, 0.75f, 1.0f};
    for (float value : expected) {
        TweenManager::Update(0.25f);
        EXPECT_FLOAT_EQ(scale, value);
    }
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinedTweenStartsWithTheOneBeforeIt)
{
    float x = 0.0f, y = 0.0f;
    Sequence::Create().AppendInterval(0.5f).Append(FloatTo(x, 1.0f, 1.0f)).Join(FloatTo(y, 2.0f, 0.5f));
    // Both tweens start at 0.5 s, after the interval. With 0.25 s played, x is a quarter of the
    // way to 1, while y is half way to 2 because it lasts only 0.5 s.
    TweenManager::Update(0.75f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    TweenManager::Update(0.25f);
    EXPECT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, InsertedTweenStartsAtItsTimeAndExtendsTheTimeline)
{
    float x = 0.0f, y = 0.0f;
    Sequence sequence = Sequence::Create().Append(FloatTo(x, 1.0f, 1.0f)).Insert(0.5f, FloatTo(y, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    // y starts at 0.5 s and has played 0.25 s of its second. It ends at 1.5 s, later than x, and
    // so sets the length of the sequence.
    TweenManager::Update(0.75f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    TweenManager::Update(0.75f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TweenDelayAndLoopsTakeTheirPlaceInTheTimeline)
{
    float x = 0.0f, y = 0.0f;
    Sequence sequence = Sequence::Create()
                            .Append(FloatTo(x, 1.0f, 0.5f).SetDelay(0.25f).SetLoops(2, Engine::LoopType::Yoyo))
                            .Append(FloatTo(y, 1.0f, 1.0f));
    // The delay counts once and the loops twice: 0.25 + 2 * 0.5 = 1.25 s for x, plus 1 s for y.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.25f);
    // After the delay, x has played 0.75 s: one loop up to 1 and half of the way back, which gives
    // 0.5. At 1.25 s it is back at 0 and y begins.
    TweenManager::Update(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    TweenManager::Update(0.25f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, CallbacksRunAtTheirTimesInTimelineOrder)
{
    float x = 0.0f;
    std::vector<std::string> calls;
    Sequence::Create()
        .AppendCallback([&calls] { calls.push_back("start"); })
        .Append(FloatTo(x, 1.0f, 0.5f).OnComplete([&calls] { calls.push_back("tween"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&calls] { calls.push_back("end"); })
        .InsertCallback(0.25f, [&calls] { calls.push_back("inserted"); })
        .OnComplete([&calls] { calls.push_back("sequence"); });
    // A step of zero length still runs what lies at time 0.
    TweenManager::Update(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // Moves to 0.75 s and so passes the callback at 0.25 s and the end of the tween at 0.5 s. The
    // inserted callback was added last, yet runs by its time.
    TweenManager::Update(0.75f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "inserted", "tween"}));
    // At 1.0 s the last callback and the end of the sequence coincide; the sequence's own
    // OnComplete comes last.
    TweenManager::Update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "inserted", "tween", "end", "sequence"}));
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingInOrderAndLandsOnTheLastValue)
{
    float scale = 1.0f;
    std::vector<float> seen;
    Sequence::Create()
        .Append(FloatTo(scale, 1.05f, 0.2f).OnComplete([&] { seen.push_back(scale); }))
        .Append(FloatTo(scale, 0.95f, 0.2f).OnComplete([&] { seen.push_back(scale); }))
        .Append(FloatTo(scale, 1.0f, 0.2f).OnComplete([&] { seen.push_back(scale); }));
    // The timeline lasts 0.6 s, so one step passes all of it. Each tween has to land exactly on
    // its end value before the next one reads its start, or the recorded values would differ.
    TweenManager::Update(5.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.05f, 0.95f, 1.0f}));
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillWithoutCompletingStopsItsTweensAndSkipsOnComplete)
{
    float x = 0.0f;
    int completions = 0;
    int kills = 0;
    Tween tween = FloatTo(x, 1.0f, 1.0f).OnKill([&kills] { ++kills; });
    Sequence sequence = Sequence::Create()
                            .Append(tween)
                            .AppendCallback([&completions] { ++completions; })
                            .OnComplete([&completions] { ++completions; })
                            .OnKill([&kills] { ++kills; });
    TweenManager::Update(0.5f);
    // Stops at 0.5 s, before the callback at 1.0 s. The following update must not move x any
    // further.
    sequence.Kill();
    TweenManager::Update(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 0);
    // One call comes from the tween's own OnKill and one from the sequence's.
    EXPECT_EQ(kills, 2);
}

TEST_F(SequenceTest, KillCompletingRunsTheRestOfTheTimelineAtOnce)
{
    float x = 0.0f;
    std::vector<std::string> calls;
    Sequence sequence = Sequence::Create()
                            .Append(FloatTo(x, 1.0f, 1.0f))
                            .AppendCallback([&calls] { calls.push_back("callback"); })
                            .OnComplete([&calls] { calls.push_back("complete"); });
    // No update has run yet, so the whole timeline is played inside this call, in its normal
    // order.
    sequence.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence)
{
    float x = 0.0f;
    // Declared before it is built because the callback captures it by reference. The assignment is
    // finished before the first update, so the callback finds the real handle.
    Sequence sequence;
    int after = 0;
    sequence = Sequence::Create()
                   .AppendCallback([&sequence] { sequence.Kill(); })
                   .AppendCallback([&after] { ++after; })
                   .Append(FloatTo(x, 1.0f, 1.0f));
    // The first callback kills the sequence while this update is still walking the timeline. The
    // walk has to stop there, although the second callback is also due at time 0 and the tween has
    // 0.5 s to play.
    TweenManager::Update(0.5f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbackMayCompleteItsOwnSequence)
{
    float x = 0.0f;
    Sequence sequence;
    bool isComplete = false;
    sequence = Sequence::Create()
                   .AppendCallback([&sequence] { sequence.Complete(); })
                   .Append(FloatTo(x, 1.0f, 1.0f))
                   .OnComplete([&isComplete] { isComplete = true; });
    // Only 0.25 s pass, so x reaches 1 through the Complete call in the callback and not through
    // time.
    TweenManager::Update(0.25f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(isComplete);
}

TEST_F(SequenceTest, PausedSequenceHoldsItsTweensStill)
{
    float x = 0.0f;
    Tween tween = FloatTo(x, 1.0f, 1.0f);
    Sequence sequence = Sequence::Create().Append(tween);
    TweenManager::Update(0.25f);
    sequence.Pause();
    // The tween has no pause of its own here; its state follows the sequence it belongs to.
    EXPECT_FALSE(tween.IsPlaying());
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    sequence.Play();
    // The 0.5 s spent paused do not count: 0.25 + 0.5 gives 0.75.
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(SequenceTest, AddingAfterItStartedIsRefusedWithAWarning)
{
    float x = 0.0f;
    Sequence sequence = Sequence::Create().AppendInterval(1.0f);
    // This update starts the sequence and thereby closes it to additions.
    TweenManager::Update(0.25f);
    Engine::ScopedLogCapture capture;
    Tween late = FloatTo(x, 1.0f, 1.0f);
    sequence.Append(late);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "adding a tween refused, the sequence has already started"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f); // still a tween of its own
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceOnly)
{
    float x = 0.0f;
    Tween tween = FloatTo(x, 1.0f, 1.0f);
    // The handle is dropped at once, but the sequence lives on in the manager and still owns the
    // tween.
    Sequence::Create().Append(tween);
    Engine::ScopedLogCapture capture;
    Sequence second = Sequence::Create().Append(tween);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "already belongs to a sequence"));
    // The refused tween adds no time, so the second sequence stays empty.
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
}

TEST_F(SequenceTest, EmptySequenceFinishesAtTheNextUpdate)
{
    bool isComplete = false;
    Sequence sequence = Sequence::Create().OnComplete([&isComplete] { isComplete = true; });
    // With nothing on the timeline, even a step of zero length reaches its end and runs
    // OnComplete.
    TweenManager::Update(0.0f);
    EXPECT_TRUE(isComplete);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
