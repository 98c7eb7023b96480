// The needle's multiplier scale.

#include "shell/screens/debriefing/RollerEnlarger.h"

#include <gtest/gtest.h>

namespace {

TEST(RollerEnlargerTest, TheMultiplierIsTheSegmentUnderTheNeedleWithSharedBoundariesGoingToTheEarlierOne)
{
    Brindle::RollerEnlarger roller;
    // Each entry is an angular width and a multiplier, laid side by side and centred on 0: 20 + 40
    // + 20 = 80 spans -40 to 40. So -20 still belongs to the first segment, 20 to the second, and
    // 41 lies outside and gives 1.
    roller.factors = {{20.0f, 2.0f}, {40.0f, 3.0f}, {20.0f, 5.0f}};
    const struct {
        float angle;
        float factor;
    } cases[] = {{-40.0f, 2.0f}, {-20.0f, 2.0f}, {-19.0f, 3.0f}, {0.0f, 3.0f}, {20.0f, 3.0f}, {40.0f, 5.0f}, {41.0f, 1.0f}};
    for (const auto& each : cases)
        EXPECT_FLOAT_EQ(roller.FactorAt(each.angle), each.factor) << "at " << each.angle;
    roller.factors.clear();
    EXPECT_FLOAT_EQ(roller.FactorAt(0.0f), 1.0f) << "no segments";
}

} // namespace
