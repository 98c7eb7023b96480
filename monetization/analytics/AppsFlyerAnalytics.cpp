/*
 * Turns watched adverts and a return on the second day into attribution events that are each
 * flagged once sent. Start loads the stored record, subscribes to the advert formats and then
 * checks the return; later each counted advert goes through the milestone check. Both checks work
 * on the same in-memory record and write it back whole, flags and counters together, so a
 * milestone reached in one session is not reported again in the next.
 */
#include "monetization/analytics/AppsFlyerAnalytics.h"

#include "framework/A.h"
#include "monetization/ads/AdInterstitial.h"
#include "monetization/ads/AdRewarded.h"
#include "monetization/ads/AdWrapper.h"
#include "platform/core/Object.h"
#include "platform/log/LogConsole.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "platform/store/PlayerPrefs.h"

#include <chrono>

namespace Brindle {
namespace {

Engine::Handle<AppsFlyerAnalytics> gSelf;
AppsFlyerAnalytics::Clock gClock;

// The mark sets the top bit, which makes a stored first launch time negative; the mask keeps the
// lower 62 bits. A stored time must go through the mask before any arithmetic.
constexpr int64_t kLocalMark = static_cast<int64_t>(0x8000000000000000ULL);
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;

const char* BoolText(bool aValue) { return aValue ? "True" : "False"; }

} // namespace

void AppsFlyerAnalytics::SetClock(Clock aClock) { gClock = std::move(aClock); }

AppsFlyerAnalytics* AppsFlyerAnalytics::Current() noexcept { return gSelf.Get(); }

int64_t AppsFlyerAnalytics::Now()
{
    if (gClock)
        return gClock();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks: one second past the Unix epoch adds 10000000 to the
    // base.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void AppsFlyerAnalytics::Start()
{
    gSelf = this;
    _dataObject = Load();
    // The formats are created in the wrapper's Awake, which must have finished by now. With no
    // wrapper, no adverts are subscribed to, but the return is still checked.
    if (AdWrapper::Current() != nullptr) {
        _rewardedSubscription = AdWrapper::Rewarded()->EventSuccess.Add([this] { OnRewardVideoSuccess(); });
        _interstitialSubscription = AdWrapper::Interstitial()->EventOpened.Add([this] { OnInterstitialShown(); });
    }
    CheckRetention();
}

void AppsFlyerAnalytics::OnDestroy()
{
    // A wrapper that was destroyed first has already taken its formats and their events with it,
    // so there is nothing left to remove.
    if (AdWrapper::Current() != nullptr) {
        AdWrapper::Rewarded()->EventSuccess.Remove(_rewardedSubscription);
        AdWrapper::Interstitial()->EventOpened.Remove(_interstitialSubscription);
    }
    // A newer instance may have taken the handle, and it must keep it.
    if (gSelf.Get() == this)
        gSelf = {};
}

AppsFlyerDataObject AppsFlyerAnalytics::Load()
{
    AppsFlyerDataObject data;
    // A first run has no record and gets the defaults without a warning.
    if (!Engine::PlayerPrefs::HasKey(StoreKey))
        return data;
    std::string error;
    const std::string text = Engine::PlayerPrefs::GetString(StoreKey);
    if (!Engine::RecordJson::FromJson(text, data, &error))
        Engine::LogConsole::LogWarning(std::string("The stored \"") + StoreKey + "\" record is unreadable (" + error +
                                       "); counting starts afresh");
    return data;
}

void AppsFlyerAnalytics::Save(const AppsFlyerDataObject& aData)
{
    Engine::PlayerPrefs::SetString(StoreKey, Engine::RecordJson::ToJson(aData));
    Engine::PlayerPrefs::Save();
}

void AppsFlyerAnalytics::CheckRetention()
{
    if (_dataObject.returnOnSecondDay)
        return;
    const int64_t now = Now();
    if (!_dataObject.hasFirstLaunchTime) {
        _dataObject.firstLaunchTime = kLocalMark | (now & kTicksMask);
        _dataObject.hasFirstLaunchTime = true;
    }
    // On the very first launch this is 0, so nothing is sent and only the stamp is saved. Both
    // bounds count: a return after 30 hours sends the event, one after 50 hours does not.
    const int64_t elapsed = now - (_dataObject.firstLaunchTime & kTicksMask);
    if (elapsed >= 24 * kTicksPerHour && elapsed <= 48 * kTicksPerHour) {
        Engine::AppsFlyerSdk::SendEvent("ret_1");
        _dataObject.returnOnSecondDay = true;
    }
    Save(_dataObject);
}

void AppsFlyerAnalytics::CheckAdsEvents()
{
    // Widened before the addition, so the sum is formed in 64 bits.
    const int64_t total = static_cast<int64_t>(_dataObject.interstitialWatchedCount) + _dataObject.rewardVideoWatchedCount;
    struct Milestone {
        bool reached;
        bool AppsFlyerDataObject::*flag;
        int count;
    };
    // Must stay in ascending order, because the loop stops at the first milestone not reached. For
    // whole counts, above 4 and above 9 mean at least 5 and at least 10.
    const Milestone milestones[] = {{total > 4, &AppsFlyerDataObject::isViewedAds5, 5},
                                    {total > 9, &AppsFlyerDataObject::isViewedAds10, 10},
                                    {total >= 20, &AppsFlyerDataObject::isViewedAds20, 20},
                                    {total >= 30, &AppsFlyerDataObject::isViewedAds30, 30}};
    for (const Milestone& milestone : milestones) {
        if (!milestone.reached)
            break;
        // With a total of 12 and the first flag set, 5 is skipped, 10 is flagged and sent, and 20
        // ends the loop.
        if (_dataObject.*milestone.flag)
            continue;
        _dataObject.*milestone.flag = true;
        Engine::AppsFlyerSdk::SendEvent("ads_viewed_" + std::to_string(milestone.count));
    }
    // Runs even when no milestone was passed, because the raised counter itself has to be stored.
    Save(_dataObject);
}

void AppsFlyerAnalytics::OnInterstitialShown()
{
    ++_dataObject.interstitialWatchedCount;
    CheckAdsEvents();
    Engine::LogConsole::Log("show interstitial");
}

void AppsFlyerAnalytics::OnRewardVideoSuccess()
{
    ++_dataObject.rewardVideoWatchedCount;
    CheckAdsEvents();
    Engine::LogConsole::Log("show rewarded success");
}

std::string AppsFlyerAnalytics::TextForm(const AppsFlyerDataObject& aData)
{
    return "interstitialWatchedCount " + std::to_string(aData.interstitialWatchedCount) + "; \n" +
           "rewardVideoWatchedCount " + std::to_string(aData.rewardVideoWatchedCount) + "; \n" + "isViewedAds5 " +
           BoolText(aData.isViewedAds5) + "; \n" + "isViewedAds10 " + BoolText(aData.isViewedAds10) + "; \n" +
           "isViewedAds20 " + BoolText(aData.isViewedAds20) + "; \n" + "isViewedAds30 " + BoolText(aData.isViewedAds30) +
           "; \n" + "returnOnSecondDay " + BoolText(aData.returnOnSecondDay) + "; \n" + "hasFirstLaunchTime " +
           BoolText(aData.hasFirstLaunchTime) + "; \n" + "firstLaunchTime " + std::to_string(aData.firstLaunchTime) + "; \n";
}

// Reads the store again, so the log shows what was last saved and not the copy in memory.
void AppsFlyerAnalytics::ShowAppsflyerDataObject() { A::Log(TextForm(Load()), this); }

} // namespace Brindle
