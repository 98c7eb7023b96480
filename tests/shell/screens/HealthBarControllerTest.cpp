/*
 * Checks the pool of health bars and how a single bar shows its value. RequestBar returns an id
 * that is also the bar's index in the view, and that id is what UpdateBar and ReleaseBar take. The
 * fixture shows the controller first, as the tests reach the bars through its view.
 */
#include "ScreenServicesTestWorld.h"

#include "platform/ui/UISprite.h"
#include "shell/screens/healthbar/HealthBarItem.h"

namespace {

using Brindle::HealthBarKind;
using ScreenServicesTest::ScreenServicesWorld;

class HealthBarControllerTest : public ScreenServicesWorld {
protected:
    HealthBarControllerTest() { healthBars->Show(); }

    // Dereferences without a check, so the id must come from RequestBar.
    [[nodiscard]] Brindle::HealthBarItem& Bar(int aIndex) const { return *healthBars->View()->Bar(aIndex); }
};

TEST_F(HealthBarControllerTest, ReleasedBarsAreReusedByIdAndNewOnesAppended)
{
    ASSERT_NE(healthBars->View(), nullptr);
    EXPECT_EQ(healthBars->RequestBar(HealthBarKind::Player), 0);
    EXPECT_EQ(healthBars->RequestBar(HealthBarKind::Enemy), 1);
    healthBars->ReleaseBar(0);
    EXPECT_FALSE(Bar(0).gameObject().activeSelf());
    // The released slot 0 is handed out again with its kind changed to Enemy; with no slot free,
    // the next request appends id 2.
    EXPECT_EQ(healthBars->RequestBar(HealthBarKind::Enemy), 0);
    EXPECT_EQ(Bar(0).Kind(), HealthBarKind::Enemy);
    EXPECT_EQ(healthBars->RequestBar(HealthBarKind::Player), 2);

    // Ids outside the list change nothing.
    healthBars->ReleaseBar(-1);
    // Three bars have ids 0 to 2, so 3 is the first id past the end.
    healthBars->ReleaseBar(3);
    healthBars->UpdateBar(7, 0.5f, {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(healthBars->View()->BarCount(), 3);
}

TEST_F(HealthBarControllerTest, TheFillJumpsAndTheTrailingFillFollowsOverTheFillDuration)
{
    const int id = healthBars->RequestBar(HealthBarKind::Enemy);
    Brindle::HealthBarItem& bar = Bar(id);
    healthBars->UpdateBar(id, 0.5f, {10.0f, 20.0f, 0.0f});
    EXPECT_FLOAT_EQ(bar.Position().x, 10.0f);
    // Width is 16 + 168 * value: 100 at one half and 184 when full, where the trailing fill still
    // stands.
    EXPECT_FLOAT_EQ(bar.fill->width(), 16.0f + 84.0f);
    EXPECT_FLOAT_EQ(bar.previousFill->width(), 16.0f + 168.0f);
    StepFrames(2);
    EXPECT_GT(bar.previousFill->width(), 100.0f);
    EXPECT_LT(bar.previousFill->width(), 184.0f);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(bar.previousFill->width(), 100.0f);
}

TEST_F(HealthBarControllerTest, OnlyALowPlayerBarBlinks)
{
    const int player = healthBars->RequestBar(HealthBarKind::Player);
    const int enemy = healthBars->RequestBar(HealthBarKind::Enemy);
    Bar(player).SetValueImmediately(0.15f);
    Bar(enemy).SetValueImmediately(0.15f);
    EXPECT_TRUE(Bar(player).IsBlink());
    EXPECT_FALSE(Bar(enemy).IsBlink());
    // Taken before any frame runs, so a later difference comes from the blinking.
    const Engine::Color rest = Bar(player).background->color();
    RunSeconds(0.35f);
    EXPECT_NE(Bar(player).background->color().r, rest.r);
    EXPECT_FLOAT_EQ(Bar(enemy).background->color().r, Bar(enemy).defaultColor.r);
    Bar(player).SetValueImmediately(0.5f);
    EXPECT_FALSE(Bar(player).IsBlink());
}

} // namespace
