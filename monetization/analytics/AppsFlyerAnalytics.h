#pragma once

#include "monetization/analytics/AppsFlyerDataObject.h"
#include "platform/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brindle {

/// Counts watched adverts and a second-day return for attribution: milestone events
/// "ads_viewed_5/10/20/30" and "ret_1" go to the attribution service, and the counters
/// live in the key-value store under "hollowmark". Subscribes to the interstitial's open
/// and the rewarded video's success before its first frame.
class AppsFlyerAnalytics : public Engine::Behaviour {
public:
    static constexpr const char* StoreKey = "hollowmark";
    /// 100 ns ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    static constexpr int64_t kTicksPerHour = 36000000000LL;

    /// Now, in 100 ns ticks since 0001-01-01 UTC.
    using Clock = std::function<int64_t()>;
    static void SetClock(Clock aClock);

    [[nodiscard]] static AppsFlyerAnalytics* Current() noexcept;
    [[nodiscard]] const AppsFlyerDataObject& Data() const noexcept { return _dataObject; }

    void Start() override;
    void OnDestroy() override;

    void OnInterstitialShown();
    void OnRewardVideoSuccess();
    /// Logs the stored record's text form, one "name value; " line per member.
    void ShowAppsflyerDataObject();

    [[nodiscard]] static AppsFlyerDataObject Load();
    static void Save(const AppsFlyerDataObject& aData);
    /// The record's text form (as ShowAppsflyerDataObject logs it).
    [[nodiscard]] static std::string TextForm(const AppsFlyerDataObject& aData);

private:
    void CheckRetention();
    void CheckAdsEvents();
    static int64_t Now();

    AppsFlyerDataObject _dataObject;
    uint32_t _interstitialSubscription = 0;
    uint32_t _rewardedSubscription = 0;
};

} // namespace Brindle
