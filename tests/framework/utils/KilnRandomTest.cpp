/*
 * Checks random ranges, rounding and identifier texts. The exact results are tested through
 * functions that take the draw as an argument, RangeAt and GuidFrom, so no generator is involved.
 * The functions that draw for themselves are checked by bounds, by pattern or by repeating a seed.
 * That seed belongs to the shared Engine::Random, so a test that needs a repeatable sequence sets
 * it first.
 */
#include "framework/utils/KilnRandom.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using Kiln::Utils::KilnRandom;

struct IntCase {
    int lower, upper;
    // Position within the range, 0 for the lower bound and 1 for the upper, given here in place of
    // a random draw.
    float u;
    int expected;
};

TEST(KilnRandomTest, IntegerRangeRoundsHalvesToEven)
{
    // Bounds may be reversed: from 5 to 1 at 0.5 gives 5 - 2 = 3.
    const IntCase cases[] = {
        {0, 0, 0.7f, 0}, {0, 1, 0.49f, 0}, {0, 1, 0.5f, 0}, {0, 1, 0.51f, 1}, {0, 1, 1.0f, 1},
        {0, 3, 0.5f, 2},  // 1.5 goes to 2
        {0, 5, 0.5f, 2},  // 2.5 goes to 2
        {10, 20, 0.0f, 10}, {10, 20, 1.0f, 20}, {-4, 4, 0.5f, 0}, {5, 1, 0.5f, 3},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(KilnRandom::RangeAt(c.lower, c.upper, c.u), c.expected) << c.lower << ".." << c.upper << " at " << c.u;
}

TEST(KilnRandomTest, IntegerRangeReachesBothBoundsAndNothingOutside)
{
    Engine::Random::InitState(7);
    std::set<int> seen;
    // Under RangeAt's rounding, 0 in 0..3 takes only positions up to 1/6, half the share of 1 or
    // 2. The end values are rarer, so the test draws many times.
    for (int i = 0; i < 2000; ++i)
        seen.insert(KilnRandom::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(KilnRandomTest, FloatAndVectorRangesStayBetweenTheirBounds)
{
    Engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        const float value = KilnRandom::Range(2.0f, 4.0f);
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 4.0f);
        // The vector holds two bounds, not a point, and here the larger one comes first.
        const float between = KilnRandom::Range(Engine::Vector2(-1.0f, -3.0f));
        EXPECT_GE(between, -3.0f);
        EXPECT_LE(between, -1.0f);
    }
    EXPECT_EQ(KilnRandom::Range(5.0f, 5.0f), 5.0f);
}

TEST(KilnRandomTest, SameSeedGivesTheSameValues)
{
    Engine::Random::InitState(42);
    const int first = KilnRandom::Range(0, 100);
    const float second = KilnRandom::Range(0.0f, 1.0f);
    Engine::Random::InitState(42);
    // The calls must repeat in the same order as above, since each draw moves the shared generator
    // on.
    EXPECT_EQ(KilnRandom::Range(0, 100), first);
    EXPECT_EQ(KilnRandom::Range(0.0f, 1.0f), second);
}

TEST(KilnRandomTest, DefaultGuidHasTheStandardFormAndDiffersEachTime)
{
    // The fixed 4 marks a version 4 UUID and [89ab] its variant; letters must be lower case.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string first = KilnRandom::GetGuidDefault();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(KilnRandom::GetGuidDefault(), first);
}

TEST(KilnRandomTest, GuidJoinsSecondsAndTwoScaledDraws)
{
    // Draws are scaled by one million, so 0.25 gives 250000 and a full 1.0 gives seven digits. The
    // pattern below allows one to seven digits for that reason, and a minus sign for wrapped
    // seconds.
    EXPECT_EQ(KilnRandom::GuidFrom(1700000000, 0.25f, 1.0f), "1700000000-250000-1000000");
    EXPECT_EQ(KilnRandom::GuidFrom(0, 0.0f, 0.0f), "0-0-0");
    EXPECT_EQ(KilnRandom::GuidFrom(2147483648LL, 0.5f, 0.5f), "-2147483648-500000-500000") << "seconds wrap to 32 bits";
    const std::regex form("-?[0-9]+-[0-9]{1,7}-[0-9]{1,7}");
    EXPECT_TRUE(std::regex_match(KilnRandom::GetGuid(), form));
}

struct RoundCase {
    float value;
    int expected;
};

TEST(KilnRandomTest, RoundToEvenSendsHalvesToTheEvenNeighbour)
{
    // Both 1.5 and 2.5 give 2, and negative halves mirror them. Values off the half, such as 2.4
    // and 2.6, go to the nearest integer.
    const RoundCase cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                               {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {3.0f, 3}};
    for (const RoundCase& c : cases)
        EXPECT_EQ(KilnRandom::RoundToEven(c.value), c.expected) << c.value;
}

} // namespace
