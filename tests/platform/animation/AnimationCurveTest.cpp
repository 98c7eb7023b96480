/*
 * Pins down the value an AnimationCurve gives at a time and how its keys change when edited. One
 * parameterised test runs over a table of curves, covering clamping outside the keys, Hermite
 * interpolation between them and stepped segments. Two separate tests edit a curve, then check its
 * keys and the value it evaluates to.
 */
#include "platform/animation/AnimationCurve.h"

#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

struct CurveCase {
    const char* description;
    AnimationCurve curve;
    float time;
    float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Within a segment, s is the time scaled to 0..1 and tangents are multiplied by the segment's
// length. At time 0.5 in a segment of length 2, s is 0.25 and a tangent of 2 counts as 4, giving
// 0.140625 * 4 - 0.046875 * 4 = 0.375.
TEST_P(AnimationCurveTest, EvaluatesToTheExpectedValue)
{
    const CurveCase& sample = GetParam();
    // Floats between 4 and 8 lie about 4.8e-7 apart, so for the rows expecting 6 or 7 this
    // tolerance allows only two steps of rounding.
    EXPECT_NEAR(sample.curve.Evaluate(sample.time), sample.expected, 1e-6f) << sample.description;
}

// Used as the out tangent of a segment's first key, the last of Keyframe's four numbers.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Hermite basis at s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationCurveTest,
    ::testing::Values(
        CurveCase{"an empty curve is 0", AnimationCurve{}, 0.5f, 0.0f},
        CurveCase{"one key gives its value before it", AnimationCurve{{Keyframe{1.0f, 3.0f}}}, -10.0f, 3.0f},
        CurveCase{"one key gives its value after it", AnimationCurve{{Keyframe{1.0f, 3.0f}}}, 10.0f, 3.0f},
        CurveCase{"before the first key clamps to the first value", AnimationCurve::Linear(1, 2, 3, 6), 0.0f, 2.0f},
        CurveCase{"after the last key clamps to the last value", AnimationCurve::Linear(1, 2, 3, 6), 5.0f, 6.0f},
        CurveCase{"on a key gives its value", AnimationCurve::Linear(1, 2, 3, 6), 3.0f, 6.0f},
        CurveCase{"linear at a quarter", AnimationCurve::Linear(1, 2, 3, 6), 1.5f, 3.0f},
        CurveCase{"linear at the middle", AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"ease in-out at the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"ease in-out at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"ease in-out over a longer span", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        CurveCase{"constant anywhere inside", AnimationCurve::Constant(0, 1, 7), 0.3f, 7.0f},
        CurveCase{"tangents scale with the segment's length",
                  AnimationCurve{{Keyframe{0, 0, 0, 2}, Keyframe{2, 0, 2, 0}}}, 0.5f,
                  0.140625f * 2.0f * 2.0f + -0.046875f * 2.0f * 2.0f},
        CurveCase{"a pop curve rises and falls back",
                  AnimationCurve{{Keyframe{0, 0}, Keyframe{0.5f, 1}, Keyframe{1, 0}}}, 0.75f, 0.5f},
        CurveCase{"an infinite tangent holds the segment's first value",
                  AnimationCurve{{Keyframe{0, 1, 0, Infinity}, Keyframe{1, 5}}}, 0.75f, 1.0f},
        CurveCase{"keys given out of order are sorted",
                  AnimationCurve{{Keyframe{1, 1, 1, 1}, Keyframe{0, 0, 1, 1}}}, 0.25f, 0.25f}));

TEST(AnimationCurveKeysTest, AddKeyKeepsTheKeysInTimeOrder)
{
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // The result is the new key's index: time 1 falls between 0 and 2, so 1.
    EXPECT_EQ(curve.AddKey(Keyframe{1, 5}), 1u);
    ASSERT_EQ(curve.KeyCount(), 3u);
    EXPECT_EQ(curve.Keys()[1].value, 5.0f);
    // The straight line gave 1 here before the key was added.
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveKeysTest, RemovingAKeyOutOfRangeLogsAnErrorAndKeepsTheKeys)
{
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    Engine::ScopedLogCapture capture;
    // Two keys have the indexes 0 and 1, so 5 is out of range.
    curve.RemoveKey(5);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, "cannot remove key 5, the curve has 2 keys"));
    EXPECT_EQ(curve.KeyCount(), 2u);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.KeyCount(), 1u);
    // Only the key at time 1 with value 1 is left; time 0 lies before it and clamps to 1, where
    // the full curve gave 0.
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
}

} // namespace
