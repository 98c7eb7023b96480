#pragma once

#include <functional>

namespace Brindle {

/// Shows the timed interstitial ("inter_after_tutorial") and calls back when it is over.
class RemoteConfigInterstitialHelper {
public:
    /// Calls aCallback at once when no interstitial is ready (none loaded, the format off,
    /// or the spacing not yet elapsed); otherwise when the shown one closes.
    static void CheckAndShowInterstitial(std::function<void()> aCallback);
    /// The interstitial before the debriefing ("inter_level_between"): shown only when
    /// aDisplayLevelIndex is at least the remote InterFromLvl, the remote InterDebrief is
    /// "before" and an interstitial is ready; aCallback runs when it closes, or at once
    /// when none is shown. True when one is shown.
    static bool CheckAndShowDebriefingInterstitial(int aDisplayLevelIndex, std::function<void()> aCallback);
};

} // namespace Brindle
