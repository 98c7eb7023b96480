/*
 * Checks the scalar and vector helpers of KilnMath against values worked out by hand. Most tests
 * run a table of cases through one loop and print the inputs or a case name on failure, since all
 * cases share one assertion. The tables cover ties, limits, reversed ranges and coefficients
 * outside 0 to 1. No test keeps state for another.
 */
#include "framework/utils/KilnMath.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Kiln::Utils::KilnMath;

struct RangeCase {
    float value, lower, upper;
    bool inRange;
};

TEST(KilnMathTest, InRangeExcludesBothEnds)
{
    // With the bounds reversed, 2 to 1, no value can lie above the lower and below the upper, so
    // 1.5 is outside.
    const RangeCase cases[] = {
        {1.0f, 1.0f, 2.0f, false}, {2.0f, 1.0f, 2.0f, false}, {1.5f, 1.0f, 2.0f, true}, {0.0f, 1.0f, 2.0f, false},
        {1.5f, 2.0f, 1.0f, false},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(KilnMath::InRange(c.value, c.lower, c.upper), c.inRange) << c.value << " in " << c.lower << ".." << c.upper;
}

// The call is made while the table is built, so this holds a finished result and the loop only
// compares.
struct ScalarCase {
    const char* name;
    float actual;
    float expected;
};

TEST(KilnMathTest, ScalarOperationsGiveTheirFormulas)
{
    // Remap takes the source range before the target range: 20 in 0..10 is 2 range lengths, so 100
    // + 2 × 100 = 300, and a target of 1..0 turns 0.25 into 0.75. LerpInv is the inverse of Lerp:
    // (25 - 10) / (20 - 10) = 1.5, the coefficient that makes Lerp give 25. Limit takes one bound
    // and mirrors it, whereas TrimToRange takes both. The integer results are cast only to fit the
    // table.
    const ScalarCase cases[] = {
        {"Closest tie gives the second", KilnMath::Closest(5, 4, 6), 6},
        {"Closest nearer first", KilnMath::Closest(4.5f, 4, 6), 4},
        {"Closest nearer second", KilnMath::Closest(5.5f, 4, 6), 6},
        {"Limit above", KilnMath::Limit(5, 2), 2},
        {"Limit below", KilnMath::Limit(-5, 2), -2},
        {"Limit inside", KilnMath::Limit(1, 2), 1},
        {"TrimToRange above", KilnMath::TrimToRange(9, 1, 3), 3},
        {"TrimToRange below", KilnMath::TrimToRange(-9, 1, 3), 1},
        {"TrimToRange inside", KilnMath::TrimToRange(2, 1, 3), 2},
        {"Remap middle", KilnMath::Remap(5, 0, 10, 100, 200), 150},
        {"Remap extrapolates", KilnMath::Remap(20, 0, 10, 100, 200), 300},
        {"Remap reversed target", KilnMath::Remap(2.5f, 0, 10, 1, 0), 0.75f},
        {"Lerp not clamped", KilnMath::Lerp(10, 20, 1.5f), 25},
        {"Lerp below zero", KilnMath::Lerp(10, 20, -1), 0},
        {"LerpClamped above", KilnMath::LerpClamped(10, 20, 1.5f), 20},
        {"LerpClamped below", KilnMath::LerpClamped(10, 20, -1), 10},
        {"LerpInv", KilnMath::LerpInv(10, 20, 25), 1.5f},
        {"Distance of x and y", KilnMath::Distance(3, 4), 5},
        {"Distance of a vector", KilnMath::Distance(Vector2(-3, 4)), 5},
        {"Distance between vectors", KilnMath::Distance(Vector2(1, 1), Vector2(4, 5)), 5},
        {"Max", KilnMath::Max(2.5f, -1.0f), 2.5f},
        {"Min", KilnMath::Min(2.5f, -1.0f), -1},
        {"Max int", static_cast<float>(KilnMath::Max(3, 7)), 7},
        {"Min int", static_cast<float>(KilnMath::Min(3, 7)), 3},
    };
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
}

TEST(KilnMathTest, EqualAllowsTheDifferenceOnEveryComponent)
{
    // The allowed difference is inclusive; 1, 1.5 and 0.5 are exact in binary, so the comparison
    // really lands on the limit.
    EXPECT_TRUE(KilnMath::Equal(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(KilnMath::Equal(1.0f, 1.6f, 0.5f));
    EXPECT_TRUE(KilnMath::Equal(Vector2(1, 2), Vector2(1.05f, 1.95f), 0.1f));
    // One component is enough to fail: x is off by 0.05, within 0.1, but y is off by 0.2.
    EXPECT_FALSE(KilnMath::Equal(Vector2(1, 2), Vector2(1.05f, 2.2f), 0.1f));
    EXPECT_TRUE(KilnMath::Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.00001f), 0.0001f));
    EXPECT_FALSE(KilnMath::Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.5f), 0.1f));
}

TEST(KilnMathTest, VectorLerpBlendsEachComponentUnclamped)
{
    // Each component goes past its end: 0 + 2 × 10 = 20 and 10 + 2 × 10 = 30.
    EXPECT_EQ(KilnMath::Lerp(Vector2(0, 10), Vector2(10, 20), 2.0f), Vector2(20, 30));
}

struct ResizeCase {
    float width, height, maxWidth, maxHeight;
    Vector2 expected;
};

TEST(KilnMathTest, ResizeScalesByWidthFirstThenByHeight)
{
    // One factor scales both sides, which keeps the proportions: 400 wide against 200 gives 0.5,
    // hence 200 by 50, and 400 high against 100 gives 0.25, hence 25 by 100. A size that already
    // fits is not enlarged.
    const ResizeCase cases[] = {
        {100, 50, 200, 100, {100, 50}},  // fits
        {200, 100, 200, 100, {200, 100}}, // exactly fits
        {400, 100, 200, 100, {200, 50}},  // too wide
        {100, 400, 200, 100, {25, 100}},  // too tall
        {200, 400, 200, 100, {200, 400}}, // at the maximum width, too tall: scaled by width, height still over
    };
    for (const ResizeCase& c : cases) {
        const Vector2 result = KilnMath::Resize(c.width, c.height, c.maxWidth, c.maxHeight);
        EXPECT_FLOAT_EQ(result.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(result.y, c.expected.y) << c.width << "x" << c.height;
    }
}

} // namespace
