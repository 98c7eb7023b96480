// The real level 0 with the advert stand-ins: the player walks into the second cow pen's
// offer, presses its panel, watches the rewarded card to its end and the pen is bought at
// the discount; the analytics log holds the advert and the unlock as each service received them.

#include "app/GameSession.h"
#include "gameplay/core/GameManager.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/analytics/AppsFlyerAnalytics.h"
#include "monetization/analytics/StatsWrapper.h"
#include "platform/core/Random.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/RemoteConfigSource.h"
#include "platform/ui/UIButton.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/RewardedUnlockedArea.h"
#include "progression/targets/SimpleUnlockable.h"
#include "progression/widgets/UI_RewardedUnlockedArea.h"
#include "support/TempDir.h"
#include "tutorial/TutorialManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace Engine;

namespace {

constexpr float Step = 0.02f;

class RewardedOfferTest : public testing::Test {
protected:
    RewardedOfferTest()
    {
        Brindle::StatsWrapper::ResetForTests();
        RemoteConfigSource::Reset();
        RemoteConfigSource::SetPath(folder / "remote-config.json");
        AdNetwork::SetMode(AdNetworkMode::Fill);
        AnalyticsLog::Open(folder / "analytics.jsonl");
        Random::InitState(7);
        session.emplace("data-real", Step);
    }
    ~RewardedOfferTest() override
    {
        session.reset();
        AnalyticsLog::Close();
        Brindle::StatsWrapper::ResetForTests();
        RemoteConfigSource::Reset();
    }

    /// The lines delivered to aService, each as "event parameters".
    std::vector<std::string> Delivered(const std::string& aService) const
    {
        AnalyticsLog::Flush();
        std::vector<std::string> lines;
        std::ifstream file(folder / "analytics.jsonl");
        for (std::string text; std::getline(file, text);) {
            const auto line = nlohmann::ordered_json::parse(text);
            if (line["service"] == aService)
                lines.push_back(line["event"].get<std::string>() + " " + line["parameters"].dump());
        }
        return lines;
    }

    TestSupport::TempDir folder;
    std::optional<TestSupport::GameSession> session;
};

TEST_F(RewardedOfferTest, TheSecondCowPenIsBoughtThroughTheRewardedCardAndReportedToEveryService)
{
    ASSERT_TRUE(session->IsReady());
    ASSERT_TRUE(session->RunUntil([] { return GameObject::Find("Stage/Player") != nullptr; }, 2.0f));
    // A player who knows the game: no tutorial stops the walk.
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->HideTutorial(false);
    // The Firebase stand-in answers on a thread of its own: wait for it in real time too.
    for (int attempt = 0; attempt < 2000 && !Brindle::StatsWrapper::IsReady(); ++attempt) {
        session->StepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Brindle::StatsWrapper::IsReady());
    ASSERT_TRUE(session->RunUntil([] { return Brindle::AdWrapper::Rewarded()->IsReady(); }, 2.0f));

    Transform* stage = &GameObject::Find("Stage")->transform();
    auto* area = stage->Find("SecondCowPenOffer")->gameObject().GetComponent<UnlockableArea>();
    area->Show(true);
    session->RunFrames(5);
    auto* offer = area->gameObject().GetComponent<RewardedUnlockedArea>();
    ASSERT_NE(offer, nullptr);
    GameManager::Instance()->SetMoney(area->UnlockCost());

    // Set down beside the pen (the way there passes the barn's door) and step in.
    GameObject* player = GameObject::Find("Stage/Player");
    player->transform().SetPosition(area->transform().position() + Vector3{3.0f, 0.0f, 0.0f});
    session->RunFrames(5);
    ASSERT_TRUE(session->WalkTo(player->transform(), area->transform().position()));
    ASSERT_TRUE(session->RunUntil([&] { return offer->UiRewardedUnlockedArea()->IsShown(); }, 2.0f)) << "the offer pops up";
    // The fill would start a deposit in 2 s; the press stops it either way.
    offer->UiRewardedUnlockedArea()->RewardButton()->EventClick.Invoke();
    AdNetwork& network = World::Current().Service<AdNetwork>();
    ASSERT_TRUE(session->RunUntil([&] { return network.IsCardShown(); }, 1.0f)) << "the rewarded card shows";
    EXPECT_NE(GameObject::Find("RewardedCard"), nullptr);
    ASSERT_TRUE(session->RunUntil([&] { return !network.IsCardShown(); }, AdNetwork::kRewardedSeconds + 1.0f))
        << "cards close on their own";

    EXPECT_TRUE(offer->IsRewardSuccess());
    EXPECT_GT(area->Discount(), 0);
    ASSERT_TRUE(session->RunUntil([&] { return area->IsBought(); }, 6.0f)) << "the rest is deposited";
    EXPECT_TRUE(stage->Find("SecondCowPen")->gameObject().GetComponent<SimpleUnlockable>()->IsUnlocked());
    EXPECT_EQ(GameManager::Instance()->Money(), area->Discount()) << "the discount stays in the purse";
    session->RunFrames(2);

    const std::vector<std::string> firebase = Delivered("firebase");
    ASSERT_FALSE(firebase.empty());
    EXPECT_EQ(firebase.front(), "GameStarted {}");
    const auto has = [](const std::vector<std::string>& aLines, const std::string& aLine) {
        return std::find(aLines.begin(), aLines.end(), aLine) != aLines.end();
    };
    EXPECT_TRUE(has(firebase, R"(AdRewardShow {"place":"Unnamed"})"));
    EXPECT_TRUE(has(firebase, R"(UnlockMechanism {"mechanism":"11","line":"0","sector":"0"})"));
    const std::vector<std::string> gameAnalytics = Delivered("gameanalytics");
    EXPECT_TRUE(has(gameAnalytics, "AdRewardShow:placeUnnamed {}"));
    EXPECT_TRUE(has(gameAnalytics, "UnlockMechanism:mechanism11:line0:sector0 {}"));
    EXPECT_TRUE(has(Delivered("appmetrica"), R"(UnlockMechanism {"mechanism":"11","line":"0","sector":"0"})"));
    EXPECT_EQ(Brindle::AppsFlyerAnalytics::Load().rewardVideoWatchedCount, 1) << "the attribution record counts it";
}

} // namespace
