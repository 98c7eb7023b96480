#pragma once

#include "platform/json/RecordJson.h"

#include <cstdint>

namespace Brindle {

/// The attribution counters, kept under "hollowmark" as one compact JSON object in this
/// member order. The counters only grow.
struct AppsFlyerDataObject {
    int32_t interstitialWatchedCount = 0; ///< interstitials opened
    int32_t rewardVideoWatchedCount = 0;  ///< rewarded videos completed with reward
    bool isViewedAds5 = false;
    bool isViewedAds10 = false;
    bool isViewedAds20 = false;
    bool isViewedAds30 = false;
    bool returnOnSecondDay = false;
    bool hasFirstLaunchTime = false;
    /// The first launch: top bits 1 and 0 (a local-time mark), then 100 ns ticks since
    /// 0001-01-01 00:00 UTC in the low 62 bits.
    int64_t firstLaunchTime = 0;
};
HARVESTLINE_RECORD(AppsFlyerDataObject, interstitialWatchedCount, rewardVideoWatchedCount, isViewedAds5, isViewedAds10,
                   isViewedAds20, isViewedAds30, returnOnSecondDay, hasFirstLaunchTime, firstLaunchTime)

} // namespace Brindle
