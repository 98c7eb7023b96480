/*
 * Checks how remote values become advert pacing: InterTutor goes through
 * Game::ApplyRemoteParameters into AdConfig and the running caller, InterSetup through
 * Game::UpdateConfigHandler into AdWrapper's spacing. Each test first creates a RemoteConfig with
 * known defaults, then changes a value by debug key or by a remote file and reads the static
 * settings back.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/pacing/AdConfig.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "shell/core/Game.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Brindle;

class GameRemoteParametersTest : public MonetizationTest::MonetizationWorld {
protected:
    // AdConfig is static, so the values a test applied would otherwise reach the next one.
    ~GameRemoteParametersTest() override { AdConfig::Init(0, 0); }

    RemoteConfig& CreateRemoteConfig()
    {
        auto& remote = Engine::GameObject::Create("Remote").AddComponent<RemoteConfig>();
        remote.configs = {{Kind::Config, "InterSetup", "1/25", "", false, false, {}},
                          {Kind::Config, "InterTutor", "0390", "", false, false, {}}};
        return remote;
    }
};

TEST_F(GameRemoteParametersTest, InterTutorPlacesTheTimedInterstitialByPosition)
{
    CreateRemoteConfig();
    auto& caller = Engine::GameObject::Create("Caller").AddComponent<AdInterstitialCaller>();
    Game& game = Engine::GameObject::Create("Game").AddComponent<Game>();
    struct Case {
        const char* value;
        int levelIndex;
        int delay;
    };
    // The first two digits are the level index and the last two the delay in seconds: "0530" gives
    // 5 and 30, "1245" gives 12 and 45.
    for (const Case testCase : {Case{"0530", 5, 30}, Case{"1245", 12, 45}, Case{"0390", 3, 90}}) {
        RemoteConfig::SetDebugKey(ConfigId::InterTutor, testCase.value);
        game.ApplyRemoteParameters();
        EXPECT_EQ(AdConfig::ConfigInterstitialLevelIndex(), testCase.levelIndex) << testCase.value;
        EXPECT_EQ(AdConfig::InterstitalDelay(), testCase.delay) << testCase.value;
        EXPECT_FLOAT_EQ(caller.DelayTime(), static_cast<float>(testCase.delay)) << testCase.value;
    }
    RemoteConfig::SetDebugKey(ConfigId::InterTutor, "5x");
    game.ApplyRemoteParameters();
    // 90 is what the last case, "0390", left behind.
    EXPECT_EQ(AdConfig::InterstitalDelay(), 90) << "a malformed value changes nothing";
}

TEST_F(GameRemoteParametersTest, TheFirstDeliveryAloneSetsTheInterstitialSpacing)
{
    std::ofstream(folder / "remote-config.json") << R"({"InterSetup": "0/15"})";
    RemoteConfig& remote = CreateRemoteConfig();
    Engine::GameObject& object = Engine::GameObject::Create("Game");
    object.SetActive(false);
    Game& game = object.AddComponent<Game>();
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    // On and 25 differ from the delivered "0/15", so the checks below fail if the handler does not
    // write both settings.
    AdWrapper::SetDelayBetweenInterstitials(25.0f);
    const uint32_t handler = remote.EventConfigUpdate.Add([&] { game.UpdateConfigHandler(); });
    (void)handler;
    StepFrames(2);
    // In "0/15" the first part is the switch, 0 for off, and the second the delay in seconds.
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 15.0f);
    EXPECT_GE(FindLine("[InterstitialSettings] ► IsUseDelay: False, Delay: 15 sec."), 0);
}

TEST_F(GameRemoteParametersTest, MalformedSpacingValuesKeepTheHandlersDefaults)
{
    CreateRemoteConfig();
    Engine::GameObject& object = Engine::GameObject::Create("Game");
    object.SetActive(false);
    Game& game = object.AddComponent<Game>();
    // One part too few, a second part that is no number, and one part too many.
    for (const char* value : {"3", "2/x", "a/b/c"}) {
        RemoteConfig::SetDebugKey(ConfigId::InterSetup, value);
        AdWrapper::SetIsUseDelayBetweenInterstitials(false);
        // Off and 7 are neither the defaults nor taken from the values, so reading on and 20
        // afterwards shows that the handler wrote its defaults over them.
        AdWrapper::SetDelayBetweenInterstitials(7.0f);
        game.UpdateConfigHandler();
        EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials()) << value;
        EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 20.0f) << value;
    }
}

} // namespace
