/*
 * Drives the advert component through its failure, spacing, display, reward and reporting paths by
 * stepping a simulated world frame by frame. A test picks how the simulated network answers,
 * creates the wrapper, whose formats begin loading as it wakes, then steps frames until a format
 * is ready or a card is shown. Results are read from the captured console, the network's state,
 * recorded callbacks or the analytics log. Network mode, time scale and the wrapper's accessors
 * are process-wide, so a mode has to be set before the wrapper is created and the fixture restores
 * it afterwards.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/ads/AdBanner.h"
#include "monetization/ads/AdInterstitial.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/pacing/RewardedHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Brindle;
using Format = Engine::AdNetwork::Format;

// Adds two helpers to the shared world: one turns console output into a timeline, the other builds
// the UI root and camera for tests that look at the banner and card objects or at the screen
// layout.
class AdWrapperTest : public MonetizationTest::MonetizationWorld {
protected:
    /// Game times at which each new captured line containing aText appeared, over aSeconds.
    std::vector<float> TimesOfLines(std::string_view aText, float aSeconds)
    {
        std::vector<float> times;
        // Starts at the current end of the log, so lines written before the call are not counted.
        size_t seen = _quiet.Lines().size();
        for (float elapsed = 0.0f; elapsed < aSeconds; elapsed += ShellTest::kFrame) {
            world.Step(ShellTest::kFrame);
            // Several matches within one frame are recorded one by one with the same time. Moving
            // `seen` one past the match is what ends this loop; without it the same line would be
            // found again forever.
            for (int line = FindLine(aText, seen); line >= 0; line = FindLine(aText, seen)) {
                // Unscaled time keeps counting while an open card holds the time scale at zero.
                times.push_back(Engine::Time::unscaledTime());
                seen = static_cast<size_t>(line) + 1;
            }
            // Skips the lines of this frame that did not match, so the next search covers new
            // output alone.
            seen = _quiet.Lines().size();
        }
        return times;
    }

    // The camera is parented to the root, so the two form one UI hierarchy.
    void BuildUiRoot()
    {
        Engine::GameObject& root = Engine::GameObject::Create("UI Root");
        root.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", root.transform()).AddComponent<Engine::UICamera>();
    }
};

TEST_F(AdWrapperTest, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsAndASuccessResetsTheWait)
{
    Engine::AdNetwork::SetMode(Engine::AdNetworkMode::Fail);
    CreateAdWrapper();
    // The window is chosen to hold exactly four failures. Counted from the first one they fall at
    // 0, 2, 2 + 4 = 6 and 6 + 8 = 14 seconds, and the fifth would come 16 seconds later, at 30. A
    // window of 15.5 seconds therefore ends after the fourth and well before the fifth.
    const std::vector<float> failures = TimesOfLines("[AdInterstitial] ► Video load Failed", 15.5f);
    ASSERT_EQ(failures.size(), 4u) << "the first try and the retries after 2, 4 and 8 seconds";
    const float expected[] = {2.0f, 4.0f, 8.0f};
    // Log lines are noticed only at frame boundaries, so a measured wait can be off by about a
    // frame; the tolerance is one and a half.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], ShellTest::kFrame * 1.5f) << "wait " << i;
    // The counter already includes the fourth failure, which is why the retry now pending waits
    // 2^4 = 16 seconds.
    EXPECT_EQ(AdWrapper::Interstitial()->RetryAttempt(), 4);

    // The network recovers: the pending retry (16 s) loads, and the count starts over.
    Engine::AdNetwork::SetMode(Engine::AdNetworkMode::Fill);
    // The mode change does not trigger a load by itself. The steps have to last until the pending
    // retry fires, roughly 14.5 seconds on, and its success puts the counter back to 0.
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Interstitial()->RetryAttempt() == 0; }, 400));
    EXPECT_TRUE(Network().IsReady(Format::Interstitial));
    // The delay doubles per attempt and is capped: attempt 1 gives 2 seconds, attempt 6 gives 2^6
    // = 64, and attempt 9 stays at 64 instead of 512.
    EXPECT_FLOAT_EQ(AdWrapper::ReloadDelay(1), 2.0f);
    EXPECT_FLOAT_EQ(AdWrapper::ReloadDelay(6), 64.0f);
    EXPECT_FLOAT_EQ(AdWrapper::ReloadDelay(9), 64.0f);
}

TEST_F(AdWrapperTest, EveryFailureModeReportsItsCodeAndRetries)
{
    struct Case {
        Engine::AdNetworkMode mode;
        const char* code;
        // Time by which the first load must have failed. It has to stay below the moment of a
        // second failure, at least 2 seconds later, because the retry count is expected to be
        // exactly 1.
        float firstFailure; ///< seconds
    };
    // The comma after the code matters: without it "Code: -1" would also match the timeout's
    // "Code: -1001".
    const Case cases[] = {{Engine::AdNetworkMode::Fail, "Code: -1,", 0.1f},
                          {Engine::AdNetworkMode::NoFill, "Code: 204,", 0.6f},
                          {Engine::AdNetworkMode::Timeout, "Code: -1001,", 8.1f}};
    for (const Case& testCase : cases) {
        Engine::AdNetwork::SetMode(testCase.mode);
        Engine::GameObject& object = Engine::GameObject::Create("Ads");
        object.AddComponent<AdWrapper>();
        // The cast drops the fraction, so one frame is added to be sure the deadline is reached.
        world.RunFrames(static_cast<int>(testCase.firstFailure / ShellTest::kFrame) + 1, ShellTest::kFrame);
        EXPECT_GE(FindLine(std::string("[AdBanner] ► Load Failed. ") + testCase.code), 0) << testCase.code;
        EXPECT_EQ(AdWrapper::Banner()->RetryAttempt(), 1) << testCase.code;
        EXPECT_FALSE(AdWrapper::Rewarded()->IsReady());
        // The wrapper is destroyed at once so that the next case starts with new formats and a
        // retry count of zero, and the log is cleared so that its search sees its own lines only.
        Engine::GameObject::DestroyImmediate(&object);
        _quiet.Clear();
    }
}

TEST_F(AdWrapperTest, AnInterstitialIsNotReadyAgainUntilTheDelayHasPassed)
{
    BuildUiRoot();
    CreateAdWrapper();
    // Spacing is switched on before the first show, yet the first interstitial still becomes
    // ready, since there is no earlier one to keep a distance from.
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    AdWrapper::SetDelayBetweenInterstitials(25.0f);
    AdInterstitial& interstitial = *AdWrapper::Interstitial();
    ASSERT_TRUE(StepUntil([&] { return interstitial.IsReady(); }));
    int opened = 0;
    int closed = 0;
    interstitial.EventOpened.Add([&] { ++opened; });
    interstitial.OnClosed([&] { ++closed; });
    interstitial.Show("inter_after_tutorial");
    ASSERT_TRUE(StepUntil([&] { return opened == 1; }));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "play pauses under the card";
    // No frame is stepped between closing the card and the checks, so the closed callback and the
    // return of the time scale must both happen inside this call.
    Network().CloseCard();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "and resumes after it";
    const float closedAt = interstitial.LastInterstitialTime();

    // Ten of the 25 seconds pass, which is ample for a reload, so the refusal below comes from the
    // spacing and not from a missing advert.
    StepFrames(static_cast<int>(10.0f / ShellTest::kFrame));
    EXPECT_FALSE(interstitial.IsReady());
    // A refused IsReady() writes this line with the elapsed time. FindLine returns the first
    // match, so asking for readiness earlier during the wait would leave a line with a smaller
    // time and break the 10.00 check.
    const int line = FindLine("Inter is not available yet. Time since last showing ");
    ASSERT_GE(line, 0);
    const std::string text = Engine::LogConsole::StripMarkup(_quiet.Lines()[static_cast<size_t>(line)].text);
    EXPECT_NE(text.find(" 10.00 sec."), std::string::npos) << text;
    // Measured from the wrapper's own closing time on the unscaled clock, and strictly past 25
    // seconds to stay off the boundary.
    ASSERT_TRUE(StepUntil([&] { return Engine::Time::unscaledTime() - closedAt > 25.0f; }, 600));
    EXPECT_TRUE(interstitial.IsReady());

    AdWrapper::SetIsUseDelayBetweenInterstitials(false);
    interstitial.Show();
    ASSERT_TRUE(StepUntil([&] { return Network().IsCardShown(); }));
    Network().CloseCard();
    // One second is far less than the 25 second spacing but leaves the network time to load the
    // next advert.
    StepFrames(static_cast<int>(1.0f / ShellTest::kFrame));
    EXPECT_TRUE(interstitial.IsReady()) << "without spacing only the network counts";
}

TEST_F(AdWrapperTest, TheCardsShowInTheUiAndTheInterstitialClosesOnItsOwn)
{
    BuildUiRoot();
    CreateAdWrapper();
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Interstitial()->IsReady() && AdWrapper::Rewarded()->IsReady(); }));
    EXPECT_TRUE(Network().IsBannerShown());
    // A visible banner takes its height out of the safe area, and hiding it at the end of the test
    // gives the space back.
    EXPECT_FLOAT_EQ(Engine::Screen::safeAreaBottom(), Engine::AdNetwork::kBannerHeight);
    EXPECT_NE(Engine::GameObject::Find("Banner"), nullptr);

    AdWrapper::Interstitial()->Show("inter_level_between");
    StepFrames(2);
    EXPECT_NE(Engine::GameObject::Find("InterstitialCard"), nullptr);
    EXPECT_EQ(Network().CardPlacement(), "inter_level_between");
    // Nobody closes the card here. The frame limit is the interstitial's own duration plus five
    // frames of slack, so a card that stays open fails the test.
    ASSERT_TRUE(StepUntil([&] { return !Network().IsCardShown(); },
                          static_cast<int>(Engine::AdNetwork::kInterstitialSeconds / ShellTest::kFrame) + 5));
    // The card's object leaves the scene a frame after the network reports it closed.
    StepFrames(1);
    EXPECT_EQ(Engine::GameObject::Find("InterstitialCard"), nullptr);

    AdWrapper::Banner()->Hide();
    EXPECT_FLOAT_EQ(Engine::Screen::safeAreaBottom(), 0.0f);
}

TEST_F(AdWrapperTest, TheBannerSpansTheScreenAndItsTextFitsAtALargerUiScale)
{
    Engine::Screen::SetResolution(540, 1170);
    BuildUiRoot();
    auto* root = Engine::GameObject::Find("UI Root")->GetComponent<Engine::UIRoot>();
    CreateAdWrapper();
    ASSERT_TRUE(StepUntil([&] { return Network().IsBannerShown() && Engine::GameObject::Find("Banner") != nullptr; }));
    Engine::GameObject* banner = Engine::GameObject::Find("Banner");
    auto* label = banner->transform().Find("Label")->gameObject().GetComponent<Engine::UILabel>();
    for (const int activeHeight : {1792, 896}) {
        // Twice the scale: the root is half as many units wide and high.
        root->SetActiveHeight(activeHeight);
        // Gives the root and the banner time to lay themselves out again for the new height.
        StepFrames(2);
        const float rootWidth = root->width();
        EXPECT_FLOAT_EQ(banner->GetComponent<Engine::UIWidget>()->width(), rootWidth) << activeHeight;
        // The root's origin is its centre. At a height of 896 the lower edge lies at -448, and the
        // strip's centre sits half a banner height above it.
        EXPECT_FLOAT_EQ(banner->transform().localPosition().y,
                        -root->height() * 0.5f + Engine::AdNetwork::kBannerHeight * 0.5f) << "on the lower edge";
        EXPECT_LE(label->width(), rootWidth) << activeHeight;
        for (const Engine::UITextLine& line : label->lines())
            EXPECT_LE(line.width, label->width() + 0.5f) << "no line runs past the strip at " << activeHeight;
    }
    // The resolution was set through a static call, so it is put back before another test reads
    // the screen size.
    Engine::Screen::Reset();
}

TEST_F(AdWrapperTest, ARewardedVideoClosedEarlyGrantsNothingAndOneWatchedToTheEndGrantsItsReward)
{
    CreateAdWrapper();
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Rewarded()->IsReady(); }));
    std::vector<std::string> calls;
    // The name is captured by value because the parameter is gone once `record` returns, while
    // `calls` is captured by reference so that the four callbacks share one ordered list.
    const auto record = [&](const char* aName) { return [&calls, aName] { calls.push_back(aName); }; };

    RewardedHelper::CheckAndShowRewarded(record("opened"), record("success"), record("failure"), record("closed"));
    ASSERT_TRUE(StepUntil([&] { return Network().IsCardShown() && !calls.empty(); }));
    // Ten frames are far short of the full video, so closing now counts as an early exit: failure
    // comes before closed, and success is absent.
    StepFrames(10);
    Network().CloseCard();
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "failure", "closed"}));
    EXPECT_FALSE(AdWrapper::Rewarded()->IsGotReward());

    calls.clear();
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Rewarded()->IsReady(); })) << "reloaded after the close";
    RewardedHelper::CheckAndShowRewarded(record("opened"), record("success"), record("failure"), record("closed"));
    // The video runs to its end by itself; the limit is its full length plus ten frames.
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 3; },
                          static_cast<int>(Engine::AdNetwork::kRewardedSeconds / ShellTest::kFrame) + 10));
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "success", "closed"}));
    EXPECT_TRUE(AdWrapper::Rewarded()->IsGotReward());
}

TEST_F(AdWrapperTest, WithoutAReadyAdvertTheHelperFailsAndClosesAtOnce)
{
    Engine::AdNetwork::SetMode(Engine::AdNetworkMode::NoFill);
    CreateAdWrapper();
    StepFrames(3);
    std::vector<std::string> calls;
    RewardedHelper::CheckAndShowRewarded([&] { calls.push_back("opened"); }, [&] { calls.push_back("success"); },
                                         [&] { calls.push_back("failure"); }, [&] { calls.push_back("closed"); });
    // Checked without stepping a frame: both callbacks run inside the helper's call, and opened is
    // not among them.
    EXPECT_EQ(calls, (std::vector<std::string>{"failure", "closed"}));
}

TEST_F(AdWrapperTest, AdvertisingEventsReachAnalyticsWithTheirPlacement)
{
    CreateStatsWrapper();
    ASSERT_TRUE(WaitForAnalytics());
    CreateAdWrapper();
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Interstitial()->IsReady(); }));
    AdWrapper::Interstitial()->Show("inter_level_between");
    ASSERT_TRUE(StepUntil([&] { return Network().IsCardShown(); }));
    StepFrames(1);
    // The click carries no placement of its own; the reported one is the name given to Show().
    Network().ClickCard();
    Network().CloseCard();

    std::vector<std::string> lines;
    for (const auto& line : DeliveredTo("firebase"))
        lines.push_back(line["event"].get<std::string>() + " " + line["parameters"].dump());
    EXPECT_EQ(lines, (std::vector<std::string>{R"(AdInterShow {"place":"inter_level_between"})",
                                               R"(AdInterClick {"place":"inter_level_between"})"}));

    // The settings object is shared, so the switch is turned back on right after the single call
    // that must not be delivered. The count stays at the two events from above.
    AdWrapper::Settings()->trackStats = false;
    AdWrapper::Current()->Track(AdId::AdInterError, 3, "x");
    AdWrapper::Settings()->trackStats = true;
    EXPECT_EQ(DeliveredTo("firebase").size(), 2u) << "nothing without trackStats";
}

TEST_F(AdWrapperTest, GoingToTheBackgroundAndBackIsAnnounced)
{
    AdWrapper& wrapper = CreateAdWrapper();
    std::vector<bool> pauses;
    wrapper.EventPause.Add([&](bool aIsPaused) { pauses.push_back(aIsPaused); });
    Engine::Application::SetPaused(true);
    // Repeating the current state raises no second event, hence two entries for three calls.
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_GE(FindLine("[AdWrapper] ► Application Pause: True"), 0);
    EXPECT_GE(FindLine("[AdWrapper] ► Application Pause: False"), 0);
}

TEST_F(AdWrapperTest, SwitchedOffFormatsNeitherLoadNorShow)
{
    Engine::GameObject& object = Engine::GameObject::Create("Ads");
    // Adding the component to an inactive object delays its waking, so the hide flags are in place
    // before the formats would request adverts. Set afterwards, they would come too late to stop
    // the first load.
    object.SetActive(false);
    AdWrapper& wrapper = object.AddComponent<AdWrapper>();
    wrapper.hideRewarded = true;
    wrapper.hideBanner = true;
    object.SetActive(true);
    StepFrames(20);
    EXPECT_FALSE(AdWrapper::Rewarded()->IsReady());
    EXPECT_FALSE(Network().IsReady(Format::Rewarded));
    EXPECT_FALSE(Network().IsBannerShown());
    // Serves as the control: twenty frames were enough for a format left switched on to load.
    EXPECT_TRUE(AdWrapper::Interstitial()->IsReady());
}

} // namespace
