/*
 * Follows events from the static tracking facade to the Firebase, AppMetrica and GameAnalytics
 * adapters, reading the results back from the delivered log. Until the facade is ready, events
 * wait in a queue that exists even before the component does; afterwards they pass straight
 * through. Readiness depends on Firebase answering from another thread, so tests that expect
 * deliveries call WaitForAnalytics() first.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/ads/AdId.h"
#include "monetization/analytics/GameAnalyticsAdapter.h"
#include "monetization/analytics/StatsTracker.h"
#include "platform/sdk/FirebaseSdk.h"

#include <gtest/gtest.h>

namespace {

using namespace Brindle;
using json = nlohmann::ordered_json;

class StatsWrapperTest : public MonetizationTest::MonetizationWorld {
protected:
    // Reduces delivered lines to their event names, keeping the order of delivery so that whole
    // sequences can be compared.
    static std::vector<std::string> Events(const std::vector<json>& aLines)
    {
        std::vector<std::string> events;
        for (const json& line : aLines)
            events.push_back(line["event"]);
        return events;
    }
};

TEST_F(StatsWrapperTest, EventsBeforeReadinessArriveOnceAndInOrderAtEveryService)
{
    StatsWrapper::Track(TrackId::GameStarted); // before the component exists
    // Has to precede the creation of the component, or Firebase could answer before the queued
    // state is examined.
    Engine::FirebaseSdk::SetCheckHeld(true);
    CreateStatsWrapper();
    StatsWrapper::Track(TrackId::LevelCompleted, "level", 7);
    StatsWrapper::Track(AdId::AdInterShow, "place", "inter_level_between");
    StepFrames(5);
    EXPECT_FALSE(StatsWrapper::IsReady()) << "Firebase has not answered";
    // Counts the event tracked before the component existed together with the two tracked after
    // it.
    EXPECT_EQ(StatsWrapper::PendingCount(), 3u);
    EXPECT_TRUE(DeliveredTo("firebase").empty());

    Engine::FirebaseSdk::SetCheckHeld(false);
    ASSERT_TRUE(WaitForAnalytics());
    // Sent once the facade is ready, so it must land behind the three replayed events.
    StatsWrapper::Track(TrackId::LevelFailed, "level", 8);

    const std::vector<std::string> expected{"GameStarted", "LevelCompleted", "AdInterShow", "LevelFailed"};
    EXPECT_EQ(Events(DeliveredTo("firebase")), expected);
    EXPECT_EQ(Events(DeliveredTo("appmetrica")), expected);
    // GameAnalytics gets the parameters folded into the event name: key and value are joined and
    // appended after a colon, so level = 7 becomes ":level7". The other two services keep the bare
    // name.
    EXPECT_EQ(Events(DeliveredTo("gameanalytics")),
              (std::vector<std::string>{"GameStarted", "LevelCompleted:level7", "AdInterShow:placeinter_level_between",
                                        "LevelFailed:level8"}));
    EXPECT_EQ(StatsWrapper::PendingCount(), 0u);
    // Further frames would expose a queue that is replayed again after it was delivered.
    StepFrames(3);
    EXPECT_EQ(DeliveredTo("firebase").size(), expected.size()) << "nothing is replayed twice";
}

TEST_F(StatsWrapperTest, EachServiceReceivesThePairsInItsOwnForm)
{
    CreateStatsWrapper();
    ASSERT_TRUE(WaitForAnalytics());
    Engine::GameObject& object = Engine::GameObject::Create("Tracker");
    auto& tracker = object.AddComponent<StatsTracker>();
    // Distinct numbers for the three fields make a mixed-up pair visible in the expected text.
    tracker.lineID = 2;
    tracker.sectorID = 1;
    tracker.mechanismID = 4;
    tracker.TrackUnlockLine();
    tracker.TrackUnlockMechanism();
    tracker.TrackHireLoader();

    const std::vector<json> firebase = DeliveredTo("firebase");
    ASSERT_EQ(firebase.size(), 3u);
    // The numeric fields arrive as strings, and an event carries just the pairs that concern it:
    // unlocking a line leaves out the mechanism, hiring a loader sends the sector alone.
    EXPECT_EQ(firebase[0]["parameters"].dump(), R"({"line":"2","sector":"1"})");
    EXPECT_EQ(firebase[1]["parameters"].dump(), R"({"mechanism":"4","line":"2","sector":"1"})");
    EXPECT_EQ(firebase[2]["parameters"].dump(), R"({"sector":"1"})");
    EXPECT_EQ(Events(DeliveredTo("gameanalytics")),
              (std::vector<std::string>{"UnlockLine:line2:sector1", "UnlockMechanism:mechanism4:line2:sector1",
                                        "HireLoader:sector1"}));
    const std::vector<json> appMetrica = DeliveredTo("appmetrica");
    ASSERT_EQ(appMetrica.size(), 3u);
    EXPECT_EQ(appMetrica[1]["event"], "UnlockMechanism");
    EXPECT_EQ(appMetrica[1]["parameters"]["mechanism"], "4");
}

TEST_F(StatsWrapperTest, SpendingAndUserPropertiesReachOnlyTheirServices)
{
    CreateStatsWrapper();
    ASSERT_TRUE(WaitForAnalytics());
    StatsWrapper::Spent("booster", 250, "coins");
    StatsWrapper::SetUserProperty("2", "blue");
    // Property "2" maps to a GameAnalytics dimension, whereas "4" has none and ends as a console
    // message instead of a delivered line.
    StatsWrapper::SetUserProperty("4", "red");

    const std::vector<json> firebase = DeliveredTo("firebase");
    // A single line means that the spending arrived and neither user property did.
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["event"], "spend_virtual_currency");
    // The amount stays a number here, unlike the string values of tracked pairs.
    EXPECT_EQ(firebase[0]["parameters"]["value"], 250);
    const std::vector<json> gameAnalytics = DeliveredTo("gameanalytics");
    // The one line is the dimension, so the spending was not sent to this service.
    ASSERT_EQ(gameAnalytics.size(), 1u);
    EXPECT_EQ(gameAnalytics[0]["parameters"]["dimension"], 2);
    EXPECT_TRUE(_quiet.Contains("Dimension `4` not available!"));
    EXPECT_TRUE(DeliveredTo("appmetrica").empty());
}

TEST_F(StatsWrapperTest, AdaptersAreFoundByServiceAndRegisteredOncePerProcess)
{
    CreateStatsWrapper();
    // Adapters can be looked up as soon as the component is awake, before the facade is ready; a
    // service without an adapter yields null.
    EXPECT_EQ(StatsWrapper::GetAdapter(AdapterId::Amplitude), nullptr);
    ASSERT_NE(StatsWrapper::GetAdapter(AdapterId::Firebase), nullptr);
    EXPECT_EQ(StatsWrapper::GetAdapter(AdapterId::Firebase)->Id(), AdapterId::Firebase);
    const int64_t session = StatsWrapper::GetAdapter(AdapterId::AppMetrica)->SessionId();
    // The session number has four digits, with 1000 and 9998 both allowed.
    EXPECT_GE(session, 1000);
    EXPECT_LE(session, 9998);
    ASSERT_TRUE(WaitForAnalytics());

    // A second component (a new world in the same process) must not double the delivery.
    CreateStatsWrapper();
    StepFrames(2);
    StatsWrapper::Track(TrackId::GameStarted);
    // Had the second component registered the adapters again, this one event would arrive twice.
    EXPECT_EQ(DeliveredTo("firebase").size(), 1u);
}

TEST_F(StatsWrapperTest, SettingsLoadFromTheirResource)
{
    // The settings are read relative to the resource root, so it is set before the first access in
    // this test.
    Engine::Resources::SetRoot(HARVESTLINE_ASSETS_DIR);
    ASSERT_NE(StatsWrapper::Settings(), nullptr);
    EXPECT_FALSE(StatsWrapper::Settings()->debugMode);
}

} // namespace
