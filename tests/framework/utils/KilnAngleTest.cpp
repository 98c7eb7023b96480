/*
 * Checks the KilnAngle helpers against angles worked out by hand, in degrees and in radians. The
 * tests are independent and hold no state: each one passes literal inputs to static functions and
 * compares the result. Results that pass through radians or interpolation are compared with a
 * tolerance, the others with gtest's float equality. The cases cluster around the wrap at a half
 * turn, where a plain subtraction would give the long way round.
 */
#include "framework/utils/KilnAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector2;
using Kiln::Utils::KilnAngle;

constexpr float kPi = 3.14159265f;

struct AngleCase {
    float input;
    float expected;
};

TEST(KilnAngleTest, NormalizeFoldsIntoAHalfTurnEachWay)
{
    // The input's sign decides which end a half turn lands on: 540 gives 180 but -540 gives -180,
    // so both ends are legal results. Otherwise whole turns drop out, as in 725 - 720 = 5.
    const AngleCase cases[] = {{190, -170}, {-190, 170}, {540, 180}, {-540, -180}, {180, 180},
                               {-180, -180}, {360, 0},   {0, 0},     {725, 5},     {-10, -10}};
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(KilnAngle::Normalize(c.input), c.expected) << c.input;
}

TEST(KilnAngleTest, InvertAndAbsShiftByHalfAndFullTurns)
{
    EXPECT_FLOAT_EQ(KilnAngle::InvertDeg(190), 10);
    EXPECT_FLOAT_EQ(KilnAngle::InvertDeg(0), 180);
    // A negative angle gains a full turn instead of losing its sign: -90 + 360 = 270.
    EXPECT_FLOAT_EQ(KilnAngle::AbsDeg(-90), 270);
    EXPECT_FLOAT_EQ(KilnAngle::AbsDeg(90), 90);
    EXPECT_FLOAT_EQ(KilnAngle::LimitDeg(100, 45), 45);
    EXPECT_FLOAT_EQ(KilnAngle::LimitDeg(-100, 45), -45);
    EXPECT_FLOAT_EQ(KilnAngle::LimitDeg(10, 45), 10);
}

struct LerpCase {
    float lower, upper, coef, expected;
};

TEST(KilnAngleTest, LerpDegTakesTheShorterArc)
{
    // From 170 to -170 the short way is +20, so half of it gives 180; the reverse goes by -20 and
    // ends at -180. From 350 to 10 the sum 350 + 10 = 360 comes back as 0. A coefficient of 2 runs
    // past the target, so it is not clamped.
    const LerpCase cases[] = {
        {170, -170, 0.5f, 180}, // through 180, not 0
        {-170, 170, 0.5f, -180},
        {10, 50, 0.5f, 30},
        {350, 10, 0.5f, 0},
        {0, 90, 2.0f, 180},
    };
    for (const LerpCase& c : cases)
        EXPECT_NEAR(KilnAngle::LerpDeg(c.lower, c.upper, c.coef), c.expected, 1e-4f)
            << c.lower << " to " << c.upper << " at " << c.coef;
}

TEST(KilnAngleTest, DifferenceIsSignedAndWrapped)
{
    // The result is first minus second: 0.1 - (2π - 0.1) is 0.2 - 2π, and adding a turn leaves
    // 0.2.
    EXPECT_NEAR(KilnAngle::Difference(0.1f, 2 * kPi - 0.1f), 0.2f, 1e-5f);
    EXPECT_NEAR(KilnAngle::Difference(2 * kPi - 0.1f, 0.1f), -0.2f, 1e-5f);
    EXPECT_NEAR(KilnAngle::Difference(1.0f, 0.5f), 0.5f, 1e-6f);
}

struct AreaCase {
    float angle, target, area;
    bool inside;
};

TEST(KilnAngleTest, AreaComparesTheWrappedDifference)
{
    // 350 and 10 are 20 apart in either order, so an area of 20 just includes the target and 19
    // does not.
    const AreaCase cases[] = {
        {350, 10, 20, true}, {350, 10, 19, false}, {10, 350, 20, true}, {0, 180, 180, true}, {0, 90, 89.9f, false},
        {-720, 5, 5, true},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(KilnAngle::Area(c.angle, c.target, c.area), c.inside) << c.angle << " vs " << c.target;
}

TEST(KilnAngleTest, BetweenGivesTheDirectionInBothUnits)
{
    EXPECT_NEAR(KilnAngle::BetweenRad(Vector2(1, 1), Vector2(1, 3)), kPi / 2, 1e-6f);
    // The overload with two floats takes x before y, so (-1, 0) points along negative x.
    EXPECT_NEAR(KilnAngle::BetweenRad(-1.0f, 0.0f), kPi, 1e-6f);
    EXPECT_NEAR(KilnAngle::BetweenRad(Vector2(0, -2)), -kPi / 2, 1e-6f);
    EXPECT_NEAR(KilnAngle::BetweenDeg(Vector2(0, 0), Vector2(1, 1)), 45, 1e-4f);
    EXPECT_NEAR(KilnAngle::BetweenDeg(0.0f, 1.0f), 90, 1e-4f);
    EXPECT_NEAR(KilnAngle::BetweenDeg(Vector2(-1, -1)), -135, 1e-4f);
}

TEST(KilnAngleTest, RotateAroundTurnsCounterClockwiseAboutThePivot)
{
    // The offset from the pivot is (1, 0); a quarter turn makes it (0, 1), and adding the pivot
    // back gives (1, 2).
    const Vector2 turned = KilnAngle::RotateAroundDeg(Vector2(2, 1), Vector2(1, 1), 90);
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.y, 2, 1e-5f);
    const Vector2 half = KilnAngle::RotateAroundRad(Vector2(3, 0), Vector2(0, 0), kPi);
    EXPECT_NEAR(half.x, -3, 1e-5f);
    EXPECT_NEAR(half.y, 0, 1e-5f);
}

} // namespace
