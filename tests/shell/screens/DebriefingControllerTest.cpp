// The reward screen: the needle's sweep, a claim and a decline through the flying coins
// to the save box and the next level.

#include "MenuScreensTestWorld.h"

#include "platform/ui/UILabel.h"
#include "shell/save/SaveBoxLoader.h"
#include "shell/screens/debriefing/RollerEnlarger.h"

namespace {

class DebriefingControllerTest : public MenuScreensTest::MenuScreensWorld {
protected:
    [[nodiscard]] Brindle::DebriefingView& View() const { return *debriefing->View(); }
    [[nodiscard]] Brindle::RollerEnlarger& Roller() const { return *View().roller; }
    /// The scale of three stretches, 20, 40 and 20 degrees, paying 2, 3 and 5 times.
    void FactorsOf202040()
    {
        Roller().factors = {{20.0f, 2.0f}, {40.0f, 3.0f}, {20.0f, 5.0f}};
    }
};

TEST_F(DebriefingControllerTest, TheNeedleSweepsAQuarterSecondEachWayAndItsLabelShowsTheRewardUnderIt)
{
    Roller().animationSpeed = 4.0f;
    FactorsOf202040();
    debriefing->Show();
    EXPECT_TRUE(Roller().IsAnimate());
    float lowest = 0.0f;
    float highest = 0.0f;
    bool sawFive = false;
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1);
        lowest = std::min(lowest, Roller().Angle());
        highest = std::max(highest, Roller().Angle());
        sawFive = sawFive || Roller().lblValue->text() == "+250";
    }
    EXPECT_LT(lowest, -35.0f);
    EXPECT_GT(highest, 35.0f);
    EXPECT_TRUE(sawFive) << "the label follows the needle";
    EXPECT_EQ(Brindle::DebriefingController::RewardText(75.5f), "+75.5");
    EXPECT_EQ(Brindle::DebriefingController::RewardText(150.0f), "+150");
}

TEST_F(DebriefingControllerTest, ClaimingAtThreeTimesPaysOneHundredFiftyInFifteenCoinsAndLoadsTheNextLevel)
{
    Brindle::SaveBox box;
    box.coins = 7;
    Brindle::SaveBoxLoader::Write(box);
    FactorsOf202040();
    debriefing->Show();
    RunSeconds(0.6f);
    Roller().Animate(false);
    Roller().Reset(); // the needle in the middle: 0 degrees, three times
    Click(View().btnClaim);
    EXPECT_FALSE(Roller().IsAnimate());
    EXPECT_EQ(debriefing->TotalReward(), 150);
    EXPECT_EQ(View().RewardValue(), 150);
    RunSeconds(1.5f);
    // A share of the gap per frame (four physics steps' worth): thirty frames close 92 %.
    EXPECT_GE(std::stoi(View().lblReward->text()), 140) << "the reward counts up toward its new target";
    EXPECT_LT(std::stoi(View().lblReward->text()), 150);
    EXPECT_EQ(coins->spawned, 0) << "two seconds before the coins fly";
    RunSeconds(0.6f);
    EXPECT_EQ(coins->spawned, 15);
    EXPECT_EQ(View().RewardValue(), 0) << "the reward counts down while the coins fly";
    const float cashBefore = inGame->Cash();
    EXPECT_FLOAT_EQ(cashBefore, 7.0f) << "the counter starts from the saved coins";
    coins->Land();
    EXPECT_FLOAT_EQ(inGame->Cash(), cashBefore + 150.0f) << "ten per coin";
    RunSeconds(0.6f);
    const Brindle::SaveBox saved = Brindle::SaveBoxLoader::Load();
    EXPECT_EQ(saved.coins, 157);
    EXPECT_EQ(saved.levelIndex, 1);
    EXPECT_EQ(saved.displayLevelIndex, 2);
    EXPECT_FALSE(View().IsHasHandlers());
    RunSeconds(0.6f);
    EXPECT_TRUE(transition->View()->gameObject().activeSelf()) << "the curtain comes down for the level change";
}

TEST_F(DebriefingControllerTest, DecliningPaysFiftyInFiveCoinsAfterAQuarterSecond)
{
    debriefing->Show();
    RunSeconds(0.6f);
    Click(View().btnNoThanks); // hidden at first: still subscribed, as its fade-in can be asked for
    EXPECT_EQ(debriefing->TotalReward(), 50);
    RunSeconds(0.2f);
    EXPECT_EQ(coins->spawned, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(coins->spawned, 5);
    Click(View().btnClaim);
    EXPECT_EQ(debriefing->TotalReward(), 50) << "the buttons answer once";
    coins->Land();
    RunSeconds(0.6f);
    EXPECT_EQ(Brindle::SaveBoxLoader::Load().coins, 50);
}

} // namespace
