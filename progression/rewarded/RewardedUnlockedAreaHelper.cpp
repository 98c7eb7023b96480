#include "progression/rewarded/RewardedUnlockedAreaHelper.h"

#include "contracts/PlayerSwitch.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "monetization/pacing/RewardedHelper.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/IRewarded.h"
#include "progression/rewarded/RewardedUnlockedArea.h"

#include <stdexcept>

RewardedUnlockedAreaHelper::RewardedUnlockedAreaHelper(IRewarded* aRewarded, IUnlockableForAdvertising* aUnlockableForAdvertising)
    : _rewarded(aRewarded), _unlockableForAdvertising(aUnlockableForAdvertising)
{
    if (aRewarded == nullptr)
        throw std::invalid_argument("rewarded");
    if (aUnlockableForAdvertising == nullptr)
        throw std::invalid_argument("unlockableForAdvertising");
}

void RewardedUnlockedAreaHelper::Action()
{
    if (auto* caller = Brindle::AdInterstitialCaller::Instance())
        caller->StopTime();
    PlayerSwitch::Disable();
    if (UnlockableArea* area = _unlockableForAdvertising->GetUnlockableForAdvertising()->UnlockableArea()) {
        area->StopDepositeMoney();
        area->HideFillBar();
    }
    // The advert outlives this frame: the offer is reached through a handle, so an offer
    // gone meanwhile (a new game) is simply not rewarded.
    Engine::Handle<RewardedUnlockedArea> offer(_unlockableForAdvertising->GetUnlockableForAdvertising());
    Brindle::RewardedHelper::CheckAndShowRewarded(
        nullptr,
        [offer] {
            if (RewardedUnlockedArea* granted = offer.Get())
                granted->GrantReward();
        },
        nullptr, [] { OnRewardClosed(); });
}

void RewardedUnlockedAreaHelper::OnRewardClosed()
{
    if (auto* caller = Brindle::AdInterstitialCaller::Instance())
        caller->StartTime();
    PlayerSwitch::Enable();
}
