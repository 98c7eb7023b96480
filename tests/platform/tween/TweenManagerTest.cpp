/*
 * Exercises the process-wide tween service as a whole: pool sizes, counts of running tweens and
 * sequences, killing everything at once, and which frame steps it accepts. Tests start tweens on
 * local floats, move time on only through Update with a chosen step, and read the floats back.
 * Since the service is static, the fixture's teardown kills whatever a test leaves running before
 * the next one starts.
 */
#include "platform/tween/TweenManager.h"

#include "TweenTestSupport.h"
#include "platform/log/LogConsole.h"
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Sequence;
using Engine::Tween;
using Engine::TweenManager;
using TweenTestSupport::FloatTo;

class TweenManagerTest : public TweenTestSupport::TweenFixture {};

TEST_F(TweenManagerTest, CapacityReservesThePoolsUpFront)
{
    TweenManager::SetCapacity(1000, 250);
    EXPECT_GE(TweenManager::TweenPoolSize(), 1000);
    EXPECT_GE(TweenManager::SequencePoolSize(), 250);
}

TEST_F(TweenManagerTest, ExhaustedPoolGrowsWithOneWarningAndReusesItsSlotsAfterwards)
{
    TweenManager::SetCapacity(1000, 250);
    // The pool may be larger than the capacity asked for, so the batch is sized from the real
    // count; ten more tweens than slots force growth.
    const int size = TweenManager::TweenPoolSize();
    std::vector<float> values(static_cast<std::size_t>(size) + 10, 0.0f);
    Engine::ScopedLogCapture capture;
    for (float& value : values)
        FloatTo(value, 1.0f, 1.0f);
    EXPECT_GT(TweenManager::TweenPoolSize(), size);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "tween pool grows beyond its capacity"));

    // One full second finishes the whole first batch and frees its slots, so a second batch of
    // equal size must fit without growth or another warning.
    TweenManager::Update(1.0f);
    const int grown = TweenManager::TweenPoolSize();
    for (float& value : values)
        FloatTo(value, 2.0f, 1.0f);
    TweenManager::Update(1.0f);
    EXPECT_EQ(TweenManager::TweenPoolSize(), grown);
    EXPECT_EQ(values.back(), 2.0f);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(TweenManagerTest, ActiveCountCountsRunningTweensAndSequences)
{
    float a = 0.0f, b = 0.0f;
    FloatTo(a, 1.0f, 1.0f);
    // The nested tween still counts as a tween: 2 tweens + 1 sequence = 3. After one second only a
    // has ended, which leaves 2.
    Sequence::Create().Append(FloatTo(b, 1.0f, 2.0f));
    EXPECT_EQ(TweenManager::ActiveTweenCount(), 2);
    EXPECT_EQ(TweenManager::ActiveSequenceCount(), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 3);
    TweenManager::Update(1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 2);
    TweenManager::Update(1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllCompletingRunsCallbacksInStartOrder)
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<char> order;
    FloatTo(a, 1.0f, 1.0f).OnComplete([&order] { order.push_back('a'); });
    Sequence::Create().Append(FloatTo(b, 1.0f, 1.0f)).OnComplete([&order] { order.push_back('s'); });
    FloatTo(c, 1.0f, 1.0f).OnComplete([&order] { order.push_back('c'); });
    TweenManager::KillAll(true);
    EXPECT_EQ(order, (std::vector<char>{'a', 's', 'c'}));
    EXPECT_EQ(a + b + c, 3.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllWithoutCompletingRunsNoCompletion)
{
    float a = 0.0f;
    int completions = 0;
    FloatTo(a, 1.0f, 1.0f).OnComplete([&completions] { ++completions; });
    Sequence::Create().OnComplete([&completions] { ++completions; });
    TweenManager::KillAll();
    TweenManager::Update(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(TweenManagerTest, UpdateFromInsideACallbackIsRefused)
{
    float a = 0.0f, b = 0.0f;
    // b starts first and is advanced by 0.25 before the callback runs. Had the nested ten-second
    // step been accepted, b would have ended on 1.
    FloatTo(b, 1.0f, 1.0f);
    FloatTo(a, 1.0f, 0.25f).OnComplete([] { TweenManager::Update(10.0f); });
    Engine::ScopedLogCapture capture;
    TweenManager::Update(0.25f);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "Update called from inside a tween callback"));
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenManagerTest, NegativeFrameTimeCountsAsZero)
{
    float a = 0.0f;
    FloatTo(a, 1.0f, 1.0f);
    TweenManager::Update(0.5f);
    // A step taken literally would wind the clock back from 0.5 s; the value has to stay at 0.5.
    TweenManager::Update(-1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

} // namespace
