#include "monetization/pacing/RewardedHelper.h"

#include "monetization/ads/AdRewarded.h"
#include "monetization/ads/AdWrapper.h"

namespace Brindle {

void RewardedHelper::CheckAndShowRewarded(Callback aOpened, Callback aSuccess, Callback aFailed, Callback aClosed)
{
    AdRewarded* rewarded = AdWrapper::Current() != nullptr ? AdWrapper::Rewarded() : nullptr;
    if (rewarded == nullptr || !rewarded->IsReady()) {
        if (aFailed)
            aFailed();
        if (aClosed)
            aClosed();
        return;
    }
    // The show's display happens on a later frame, so the callbacks set right after it
    // are in place when the advert opens.
    rewarded->Show();
    rewarded->OnOpened(std::move(aOpened)).OnSuccess(std::move(aSuccess)).OnFailure(std::move(aFailed)).OnClosed(std::move(aClosed));
}

} // namespace Brindle
