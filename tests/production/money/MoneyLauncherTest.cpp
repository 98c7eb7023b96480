/*
 * Checks how a sale's amount is split into pickup values, without needing a world.
 */
#include "production/money/MoneyLauncher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the first count entries of the split are in use, so just those are returned.
std::vector<int32_t> Values(int32_t aCount)
{
    const MoneyLauncher::Split split = MoneyLauncher::SplitCount(aCount);
    return {split.values.begin(), split.values.begin() + split.count};
}

} // namespace

// For 23, each of five pickups gets 23 / 5 = 4 and the last adds the remainder 3, making 7. Below
// five there is one pickup per unit, and zero or less gives none.
TEST(MoneyLauncherTest, ASaleIsPaidInAtMostFivePickupsWithTheRemainderOnTheLast)
{
    struct Case {
        int32_t count;
        std::vector<int32_t> values;
    };
    const Case cases[] = {
        {23, {4, 4, 4, 4, 7}},
        {3, {1, 1, 1}},
        {5, {1, 1, 1, 1, 1}},
        {1, {1}},
        {4, {1, 1, 1, 1}},
        {6, {1, 1, 1, 1, 2}},
        {10, {2, 2, 2, 2, 2}},
        {1234, {246, 246, 246, 246, 250}},
        {0, {}},
        {-7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(c.count), c.values) << "a sale of " << c.count;
    EXPECT_EQ(MoneyLauncher::Denomination(), 5);
}
