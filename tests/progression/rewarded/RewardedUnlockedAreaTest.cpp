/*
 * Follows an advert offer on an unlockable area from showing its panel, through the press and the
 * advert card, to the reward and its effect on the area. MakeOffer builds the UI, the stage and
 * the advert services and waits until an advert is loaded; the tests then call the offer's Show
 * and Hide themselves in place of a player entering and leaving. Time scale, advert settings,
 * statistics and the quit request are shared beyond one test, so the fixture resets them.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "monetization/MonetizationTypes.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/analytics/StatsWrapper.h"
#include "monetization/pacing/AdConfig.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "progression/rewarded/RewardDiscount.h"
#include "progression/rewarded/RewardedUnlockedArea.h"
#include "progression/widgets/UI_RewardedUnlockedArea.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;

namespace {

class RewardedUnlockedAreaTest : public ProgressionWorldTest {
protected:
    void SetUp() override
    {
        ProgressionWorldTest::SetUp();
        Brindle::RegisterMonetizationTypes(TypeRegistry::Instance());
        Brindle::StatsWrapper::ResetForTests();
        // One test switches the network to NoFill, so each test sets the mode anew before it loads
        // adverts.
        AdNetwork::SetMode(AdNetworkMode::Fill);
        // The 30 is the delay expected after a granted reward. MakeOffer starts the timer with 12,
        // so a restart can be told from the first countdown.
        Brindle::AdConfig::Init(0, 30);
    }
    void TearDown() override
    {
        // A test that stops while a card is up would leave play paused at scale 0 for the next
        // one.
        Time::SetTimeScale(1.0f);
        Brindle::AdConfig::Init(0, 0);
        Brindle::StatsWrapper::ResetForTests();
        Application::Reset();
        ProgressionWorldTest::TearDown();
    }

    /// A payable area priced from the "wheatField" entry with an offer whose reward is
    /// aReward, a UI root for its panel, the advert wrapper with its adverts loaded and the
    /// interstitial timer.
    RewardedUnlockedArea& MakeOffer(int aMoney, const std::string& aReward)
    {
        GameObject& root = GameObject::Create("UI Root");
        root.AddComponent<UIRoot>();
        GameObject::Create("Camera", root.transform()).AddComponent<UICamera>();
        MakeGameManager(aMoney);
        MakeConfigManager();
        // The reward component is passed in as JSON, so each test picks what a watched advert
        // gives. References that start with ".#" name components on the area's own object.
        BuildStage(R"({"name": "Area", "template": "Progression/UnlockableArea",
                       "components": [)" + aReward + R"(,
                         {"type": "RewardedUnlockedArea", "_uiRewardedUnlockedArea": ".#UI_RewardedUnlockedArea"},
                         {"type": "UI_RewardedUnlockedArea"}],
                       "overrides": {"#UnlockableArea": {"_rewardedUnlockedArea": ".#RewardedUnlockedArea",
                         "_eventsOnUnlock": [[{"target": "/Stage/Recorder#TestUnlockRecorder", "method": "Record", "args": [1]}]]}}},
                      {"name": "Recorder", "components": [{"type": "TestUnlockRecorder"}]})");
        StartLoop();
        GameObject& ads = GameObject::Create("Ads");
        ads.AddComponent<Brindle::AdWrapper>();
        caller = &ads.AddComponent<Brindle::AdInterstitialCaller>();
        caller->Init(12.0f);
        // Gives the network time to load the first advert. Without it Show would find nothing
        // ready and the panel would stay hidden.
        RunSeconds(1.0f);
        EXPECT_TRUE(Brindle::AdWrapper::Rewarded()->IsReady());
        return Find<RewardedUnlockedArea>("Area");
    }

    /// Presses the offer's button as a touch would, and lets the press animation run.
    void PressOffer(RewardedUnlockedArea& aOffer)
    {
        UIButton* button = aOffer.UiRewardedUnlockedArea()->RewardButton();
        // A failed assertion leaves only this helper, not the test, so callers check for the card
        // themselves.
        ASSERT_NE(button, nullptr);
        button->EventClick.Invoke();
        RunSeconds(0.5f);
    }

    [[nodiscard]] static AdNetwork& Network() { return World::Current().Service<AdNetwork>(); }
    [[nodiscard]] int Money() const { return GameManager::Instance()->Money(); }

    Brindle::AdInterstitialCaller* caller = nullptr;
};

TEST_F(RewardedUnlockedAreaTest, AWatchedAdvertTakesSeventyPercentOffWhatIsLeftAndTheRestIsDeposited)
{
    RewardedUnlockedArea& offer = MakeOffer(1000, R"({"type": "RewardDiscount", "_discountAmount": 70})");
    UnlockableArea& area = *offer.UnlockableArea();
    // Replaces the table price: 150 less 50 deposited leaves 100, and 70 percent of that is the 70
    // on the panel. Unlock comes after both values are set, so that the offer's label is worked
    // out from them.
    area.SetCost(150);
    area.SetDepositedMoney(50);
    area.Unlock(false);
    EXPECT_EQ(offer.UiRewardedUnlockedArea()->DiscountPrice()->text(), "-70");

    offer.Show();
    ASSERT_TRUE(offer.UiRewardedUnlockedArea()->IsShown());
    PressOffer(offer);
    ASSERT_TRUE(Network().IsCardShown());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "play pauses under the card";
    EXPECT_TRUE(caller->IsInterstitialCalled()) << "the interstitial timer halts";
    // RunSeconds counts frames, not scaled time, so the card can play to its end while play stands
    // still at scale 0.
    RunSeconds(AdNetwork::kRewardedSeconds + 0.5f);

    EXPECT_FALSE(Network().IsCardShown());
    EXPECT_TRUE(offer.IsRewardSuccess());
    EXPECT_FALSE(offer.IsPossibleOpenForAdvertising());
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown());
    EXPECT_EQ(area.Discount(), 70);
    EXPECT_FALSE(caller->IsInterstitialCalled());
    EXPECT_FLOAT_EQ(caller->DelayTime(), 30.0f) << "a granted reward restarts the interstitial countdown";
    // Time for the deposit that the discount starts by itself: 150 - 50 - 70 leaves 30 to take
    // from the player's 1000.
    RunSeconds(5.0f);
    EXPECT_TRUE(area.IsBought());
    EXPECT_EQ(Money(), 1000 - 30) << "the deposit takes only the rest";
    EXPECT_EQ(Find<ProgressionWorld::TestUnlockRecorder>("Recorder").marks, std::vector<int>{1});

    offer.Show();
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown()) << "a used offer never shows again";
}

TEST_F(RewardedUnlockedAreaTest, AnAdvertClosedEarlyGrantsNothingAndTheOfferStays)
{
    // With no money in the game, the area can't be paid for, so only the reward can open it.
    RewardedUnlockedArea& offer = MakeOffer(0, R"({"type": "RewardOpenFull"})");
    offer.UnlockableArea()->Unlock(false);
    offer.Show();
    PressOffer(offer);
    ASSERT_TRUE(Network().IsCardShown());
    // Shorter than the advert, so closing the card here must count as not watched. The offer has
    // to stay usable for the second try below.
    RunSeconds(1.0f);
    Network().CloseCard();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(offer.IsRewardSuccess());
    EXPECT_TRUE(offer.IsPossibleOpenForAdvertising());
    EXPECT_FALSE(offer.UnlockableArea()->IsBought());
    EXPECT_TRUE(Find<ProgressionWorld::TestUnlockRecorder>("Recorder").marks.empty());
    EXPECT_FALSE(caller->IsInterstitialCalled()) << "the timer runs again";

    offer.Hide();
    RunSeconds(1.0f); // the next advert loads
    offer.Show();
    EXPECT_TRUE(offer.UiRewardedUnlockedArea()->IsShown()) << "shown again on the next entry";
    PressOffer(offer);
    RunSeconds(AdNetwork::kRewardedSeconds + 0.5f);
    EXPECT_FALSE(offer.UnlockableArea()->IsVisible()) << "watched to the end, the area opens in full";
    EXPECT_TRUE(offer.UnlockableArea()->IsBought()) << "and counts as bought with its price unpaid";
    EXPECT_EQ(Find<ProgressionWorld::TestUnlockRecorder>("Recorder").marks, std::vector<int>{1});
}

TEST_F(RewardedUnlockedAreaTest, TheOfferNeverShowsWhileTheAreaIsLockedOrNoAdvertIsReady)
{
    RewardedUnlockedArea& offer = MakeOffer(0, R"({"type": "RewardOpenFull"})");
    offer.UnlockableArea()->Lock(false);
    offer.Show();
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown());

    offer.UnlockableArea()->Unlock(false);
    // Set before the loaded advert is spent, so that the request for the next one finds nothing
    // and no advert becomes ready again.
    AdNetwork::SetMode(AdNetworkMode::NoFill);
    Network().Show(AdNetwork::Format::Rewarded, "unit", "spent"); // uses up the loaded advert
    RunSeconds(AdNetwork::kRewardedSeconds + 1.0f);
    ASSERT_FALSE(Brindle::AdWrapper::Rewarded()->IsReady());
    offer.Show();
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown());
}

TEST_F(RewardedUnlockedAreaTest, AnAdvertThatLoadsWhileThePlayerStandsInsideShowsTheOffer)
{
    RewardedUnlockedArea& offer = MakeOffer(0, R"({"type": "RewardOpenFull"})");
    offer.UnlockableArea()->Unlock(false);
    Network().Show(AdNetwork::Format::Rewarded, "unit", "spent");
    RunSeconds(0.1f);
    Network().CloseCard(); // the wrapper asks for the next advert
    // This Show can't open the panel yet, but the offer remembers it and opens once an advert
    // loads. Hide withdraws that, which the second half checks with the same steps.
    offer.Show();
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown()) << "no advert yet";
    RunSeconds(1.0f);
    EXPECT_TRUE(offer.UiRewardedUnlockedArea()->IsShown()) << "it loaded while the player stood inside";

    offer.Hide();
    Network().Show(AdNetwork::Format::Rewarded, "unit", "spent");
    RunSeconds(0.1f);
    Network().CloseCard();
    RunSeconds(1.0f);
    EXPECT_FALSE(offer.UiRewardedUnlockedArea()->IsShown()) << "not once the player has left";
}

TEST_F(RewardedUnlockedAreaTest, AnOfferWithoutARewardComponentQuitsTheGame)
{
    // Opened before MakeOffer, because the error is logged while the scene is being set up. The
    // recorder takes the place of the reward component, so the offer finds none.
    ScopedLogCapture capture;
    MakeOffer(0, R"({"type": "TestUnlockRecorder"})");
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "_rewardHelper check this component"));
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST(RewardDiscountTest, TheDiscountDropsTheFraction)
{
    struct Case {
        int cost;
        int percent;
        int discount;
    };
    // 70 percent of 33 is 23.1 and gives 23, and half of 999 is 499.5 and gives 499. At a cost of
    // 1 the discount is 0, so the player still pays the whole price.
    for (const Case testCase : {Case{100, 70, 70}, Case{33, 70, 23}, Case{1, 70, 0}, Case{0, 70, 0}, Case{999, 50, 499}})
        EXPECT_EQ(RewardDiscount::DiscountFor(testCase.cost, testCase.percent), testCase.discount) << testCase.cost;
}

} // namespace
