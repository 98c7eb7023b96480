/*
 * Checks which attribution events reach the AppsFlyer log as launches and watched adverts
 * accumulate in stored preferences. Time comes from a replaceable clock reading the fixture's tick
 * counter, so a test moves hours ahead by changing a number and then launches again. Preferences
 * and the delivered log both persist across launches within a test, which is why the expected
 * event lists are cumulative.
 */
#include "monetization/MonetizationTestWorld.h"

#include "monetization/analytics/AppsFlyerAnalytics.h"
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using namespace Brindle;

class AppsFlyerAnalyticsTest : public MonetizationTest::MonetizationWorld {
protected:
    // Clearing the preferences makes the next launch count as the very first one.
    AppsFlyerAnalyticsTest()
    {
        Engine::PlayerPrefs::DeleteAll();
        AppsFlyerAnalytics::SetClock([this] { return now; });
    }
    ~AppsFlyerAnalyticsTest() override
    {
        // The clock lambda holds `this`, so it must be removed before the fixture is gone.
        AppsFlyerAnalytics::SetClock(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }

    /// One launch: the component's first frame.
    AppsFlyerAnalytics& Launch()
    {
        auto& component = Engine::GameObject::Create("AppsFlyer").AddComponent<AppsFlyerAnalytics>();
        StepFrames(1);
        return component;
    }

    std::vector<std::string> AttributionEvents() const
    {
        std::vector<std::string> events;
        for (const auto& line : DeliveredTo("appsflyer"))
            events.push_back(line["event"]);
        return events;
    }

    // Ticks of 100 nanoseconds, ten million to the second. The LL suffixes keep the product, 1.7 ×
    // 10^16, in 64-bit arithmetic.
    int64_t now = AppsFlyerAnalytics::kUnixEpochTicks + 1'700'000'000LL * 10'000'000LL;
};

TEST_F(AppsFlyerAnalyticsTest, TheSecondDayReturnIsReportedOnceBetween24And48Hours)
{
    Launch();
    const AppsFlyerDataObject first = AppsFlyerAnalytics::Load();
    EXPECT_TRUE(first.hasFirstLaunchTime);
    EXPECT_LT(first.firstLaunchTime, 0) << "the local-time mark sets the top bit";
    const int64_t start = now;
    struct Step {
        int64_t hours;
        size_t events;
    };
    // Hours count from the first launch, not from the previous step. At 23 nothing is sent, 24 is
    // already inside the window, and the launches at 30 and 47 must not add a second event.
    for (const Step step : {Step{23, 0}, Step{24, 1}, Step{30, 1}, Step{47, 1}}) {
        now = start + step.hours * AppsFlyerAnalytics::kTicksPerHour;
        Launch();
        EXPECT_EQ(AttributionEvents().size(), step.events) << step.hours << " hours";
    }
    EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"ret_1"}));
}

TEST_F(AppsFlyerAnalyticsTest, ALateFirstReturnIsNeverReported)
{
    Launch();
    // One hour past the 48 hour limit, with no launch in between.
    now += 49 * AppsFlyerAnalytics::kTicksPerHour;
    Launch();
    EXPECT_TRUE(AttributionEvents().empty());
}

TEST_F(AppsFlyerAnalyticsTest, AdvertMilestonesAreReportedOnceEachAndStoredCompactly)
{
    AppsFlyerAnalytics& component = Launch();
    std::vector<std::string> expected;
    // Milestones go by the sum of both kinds: the fifth advert is the third rewarded one after two
    // interstitials. Running to 31 shows that nothing follows the 30 mark and leaves 15
    // interstitials and 16 rewarded videos.
    for (int advert = 1; advert <= 31; ++advert) {
        if (advert % 2 == 0)
            component.OnInterstitialShown();
        else
            component.OnRewardVideoSuccess();
        if (advert == 5 || advert == 10 || advert == 20 || advert == 30)
            expected.push_back("ads_viewed_" + std::to_string(advert));
        EXPECT_EQ(AttributionEvents(), expected) << "after advert " << advert;
    }
    const std::string stored = Engine::PlayerPrefs::GetString(AppsFlyerAnalytics::StoreKey);
    // The comparison stops ahead of the first-launch fields, and it fixes the order of the keys as
    // well as their values.
    EXPECT_EQ(stored.substr(0, stored.find(",\"hasFirstLaunchTime\"")),
              R"({"interstitialWatchedCount":15,"rewardVideoWatchedCount":16,"isViewedAds5":true,"isViewedAds10":true,)"
              R"("isViewedAds20":true,"isViewedAds30":true,"returnOnSecondDay":false)");
    EXPECT_NE(AppsFlyerAnalytics::TextForm(component.Data()).find("isViewedAds30 True; \n"), std::string::npos);
}

} // namespace
