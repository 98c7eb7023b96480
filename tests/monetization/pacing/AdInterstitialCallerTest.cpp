/*
 * Drives the timed interstitial caller, the debriefing helper and the placement names through
 * simulated game time and a fake advert network. The fixture puts its fake player controls and a
 * pacing of checkpoint 5 and 30 seconds into static state and takes both back when it goes.
 * Stepping frames runs the countdown; when it is due the controls are disabled, and closing the
 * card enables them again and sets the next delay. The debriefing test takes its rules from remote
 * entries instead of the countdown.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/ads/AdInterstitial.h"
#include "monetization/pacing/AdConfig.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "monetization/pacing/IPlayerControls.h"
#include "monetization/pacing/InterPlace.h"
#include "monetization/pacing/RemoteConfigInterstitialHelper.h"
#include "monetization/pacing/RewardPlace.h"

#include <gtest/gtest.h>

namespace {

using namespace Brindle;

/// The player's controls and the tutorial's progress, as the game would give them.
class FakeControls final : public IPlayerControls {
public:
    void DisableComponents() override { ++disabled; }
    void EnableComponents() override { ++enabled; }
    [[nodiscard]] std::optional<int> LastPassedCheckpoint() const override { return checkpoint; }

    std::optional<int> checkpoint = 0;
    // Calls are counted rather than kept as a flag, so a second freeze or a missing release shows
    // up as a wrong number.
    int disabled = 0;
    int enabled = 0;
};

class AdInterstitialCallerTest : public MonetizationTest::MonetizationWorld {
protected:
    AdInterstitialCallerTest()
    {
        AdInterstitialCaller::SetPlayerControls(&controls);
        // The countdown is held until checkpoint 5, and 30 seconds is the delay set after each
        // interstitial.
        AdConfig::Init(5, 30);
        AdWrapper::SetIsUseDelayBetweenInterstitials(false);
    }
    ~AdInterstitialCallerTest() override
    {
        // Runs before the controls member is destroyed, so the static pointer does not outlive
        // what it points to.
        AdInterstitialCaller::SetPlayerControls(nullptr);
        AdConfig::Init(0, 0);
    }

    AdInterstitialCaller& CreateCaller(float aDelay)
    {
        auto& caller = Engine::GameObject::Create("Caller").AddComponent<AdInterstitialCaller>();
        caller.Init(aDelay);
        return caller;
    }

    /// Steps whole seconds of game time.
    void StepSeconds(float aSeconds) { StepFrames(static_cast<int>(aSeconds / ShellTest::kFrame + 0.5f)); }

    FakeControls controls;
};

TEST_F(AdInterstitialCallerTest, TheCountdownWaitsForTheConfiguredCheckpoint)
{
    AdInterstitialCaller& caller = CreateCaller(10.0f);
    for (int checkpoint = 0; checkpoint <= 4; ++checkpoint) {
        controls.checkpoint = checkpoint;
        StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(caller.DelayTime(), 10.0f) << "frozen at checkpoint " << checkpoint;
    }
    // Reaching the configured checkpoint is enough, it need not be passed: at 5 one second counts
    // and 10 becomes 9.
    controls.checkpoint = 5;
    StepSeconds(1.0f);
    EXPECT_NEAR(caller.DelayTime(), 9.0f, 0.01f);
    controls.checkpoint = std::nullopt; // no tutorial: nothing counts down
    StepSeconds(1.0f);
    EXPECT_NEAR(caller.DelayTime(), 9.0f, 0.01f);
}

TEST_F(AdInterstitialCallerTest, EachTimedInterstitialFreezesThePlayerAndTheNextComesAFullDelayLater)
{
    CreateAdWrapper();
    controls.checkpoint = 6;
    AdInterstitialCaller& caller = CreateCaller(2.0f);
    // Slightly more than the 2 second delay, so that frame rounding cannot leave the countdown
    // just short of its end.
    StepSeconds(2.1f);
    ASSERT_TRUE(Network().IsCardShown());
    EXPECT_EQ(Network().CardPlacement(), "inter_after_tutorial");
    EXPECT_EQ(controls.disabled, 1);
    EXPECT_EQ(controls.enabled, 0);
    EXPECT_FLOAT_EQ(caller.DelayTime(), AdInterstitialCaller::kWaitingDelay);
    Network().CloseCard();
    EXPECT_EQ(controls.enabled, 1);
    // The full delay is set when the card closes; until then the timer holds the waiting value, so
    // time spent on the card is not taken off the 30 seconds.
    EXPECT_FLOAT_EQ(caller.DelayTime(), 30.0f);
    StepSeconds(29.5f);
    EXPECT_FALSE(Network().IsCardShown());
    StepSeconds(1.0f);
    EXPECT_TRUE(Network().IsCardShown()) << "30 seconds of play later";
}

TEST_F(AdInterstitialCallerTest, WithNoAdvertReadyTheDueInterstitialIsSkippedForAWholeDelay)
{
    Engine::AdNetwork::SetMode(Engine::AdNetworkMode::NoFill);
    CreateAdWrapper();
    controls.checkpoint = -1; // a negative checkpoint lets the timer run
    AdInterstitialCaller& caller = CreateCaller(1.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(controls.disabled, 1);
    EXPECT_EQ(controls.enabled, 1) << "given back in the same frame";
    // The tolerance covers the frames stepped after the restart, about the last 0.1 of the 1.1
    // seconds.
    EXPECT_NEAR(caller.DelayTime(), 30.0f, 0.1f);
    EXPECT_FALSE(caller.IsInterstitialCalled());
}

TEST_F(AdInterstitialCallerTest, ARewardedAdvertPausesAndAGrantedOneRestartsTheCountdown)
{
    controls.checkpoint = 6;
    AdInterstitialCaller& caller = CreateCaller(3.0f);
    StepSeconds(2.0f);
    caller.StopTime();
    StepSeconds(5.0f);
    EXPECT_NEAR(caller.DelayTime(), 1.0f, 0.01f) << "paused while the advert runs";
    caller.Restart();
    caller.StartTime();
    EXPECT_FLOAT_EQ(caller.DelayTime(), 30.0f);
}

TEST_F(AdInterstitialCallerTest, TheDebriefingInterstitialWaitsForItsLevelAndTheDelay)
{
    Engine::GameObject& remote = Engine::GameObject::Create("Remote");
    remote.AddComponent<RemoteConfig>().configs = {{Kind::Config, "InterDebrief", "before", "", false, false, {}},
                                                   {Kind::Config, "InterFromLvl", "3", "", false, false, {}}};
    CreateAdWrapper();
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    AdWrapper::SetDelayBetweenInterstitials(25.0f);
    // Waits for a loaded advert first, so that the refusals below come from the level, the delay
    // or the setting and not from an empty network.
    ASSERT_TRUE(StepUntil([] { return AdWrapper::Interstitial()->IsReady(); }));
    int continued = 0;
    EXPECT_FALSE(RemoteConfigInterstitialHelper::CheckAndShowDebriefingInterstitial(2, [&] { ++continued; }));
    EXPECT_EQ(continued, 1) << "below InterFromLvl the screen opens at once";

    EXPECT_TRUE(RemoteConfigInterstitialHelper::CheckAndShowDebriefingInterstitial(3, [&] { ++continued; }));
    ASSERT_TRUE(StepUntil([&] { return Network().IsCardShown(); }));
    EXPECT_EQ(Network().CardPlacement(), "inter_level_between");
    Network().CloseCard();
    EXPECT_EQ(continued, 2);

    StepSeconds(5.0f);
    EXPECT_FALSE(RemoteConfigInterstitialHelper::CheckAndShowDebriefingInterstitial(4, [&] { ++continued; }))
        << "within the delay";
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "after");
    // 5 + 25 = 30 seconds are past the 25 second delay, so this refusal comes from the value
    // "after" alone.
    StepSeconds(25.0f);
    EXPECT_FALSE(RemoteConfigInterstitialHelper::CheckAndShowDebriefingInterstitial(4, [&] { ++continued; }))
        << "only \"before\" shows one";
    // Four calls give four continuations: the refused ones continue at once, the shown one when
    // its card is closed.
    EXPECT_EQ(continued, 4);
}

TEST(PlacementNamesTest, EachPlaceHasItsNameAndOthersNone)
{
    EXPECT_EQ(InterPlaceTo::String(InterPlace::LevelBetween), "inter_level_between");
    EXPECT_EQ(InterPlaceTo::String(InterPlace::AfterTutorial), "inter_after_tutorial");
    EXPECT_EQ(InterPlaceTo::String(static_cast<InterPlace>(4)), "");
    EXPECT_EQ(InterPlaceTo::String(static_cast<InterPlace>(-1)), "");
    EXPECT_EQ(RewardPlaceTo::String(RewardPlace::FailSkipLevel), "reward_fail_skip_level");
    EXPECT_EQ(RewardPlaceTo::String(static_cast<RewardPlace>(5)), "");
}

} // namespace
