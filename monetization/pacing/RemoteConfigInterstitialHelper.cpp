/*
 * Shows an interstitial when one can be shown and otherwise runs the caller's callback at once, so
 * the game's flow goes on in either case. Both methods fetch the advert through AdWrapper and hand
 * the callback to its closed event; the debriefing one first asks RemoteConfig whether an advert
 * is due.
 */
#include "monetization/pacing/RemoteConfigInterstitialHelper.h"

#include "monetization/ads/AdInterstitial.h"
#include "monetization/ads/AdWrapper.h"
#include "monetization/pacing/InterPlace.h"
#include "monetization/remote/RemoteConfig.h"

namespace Brindle {

void RemoteConfigInterstitialHelper::CheckAndShowInterstitial(std::function<void()> aCallback)
{
    AdInterstitial* interstitial = AdWrapper::Current() != nullptr ? AdWrapper::Interstitial() : nullptr;
    if (interstitial == nullptr || !interstitial->IsReady()) {
        if (aCallback)
            aCallback();
        return;
    }
    interstitial->Show(InterPlaceTo::String(InterPlace::AfterTutorial));
    interstitial->OnClosed(std::move(aCallback));
}

bool RemoteConfigInterstitialHelper::CheckAndShowDebriefingInterstitial(int aDisplayLevelIndex, std::function<void()> aCallback)
{
    AdInterstitial* interstitial = AdWrapper::Current() != nullptr ? AdWrapper::Interstitial() : nullptr;
    // An InterFromLvl that is not an integer comes back as -1, so level index 0 then passes the
    // first test and InterDebrief alone decides.
    const bool isDue = aDisplayLevelIndex >= RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl) &&
                       RemoteConfig::GetConfig(ConfigId::InterDebrief) == "before";
    if (!isDue || interstitial == nullptr || !interstitial->IsReady()) {
        if (aCallback)
            aCallback();
        return false;
    }
    interstitial->ClearCallbacks().OnClosed(std::move(aCallback));
    interstitial->Show(InterPlaceTo::String(InterPlace::LevelBetween));
    return true;
}

} // namespace Brindle
