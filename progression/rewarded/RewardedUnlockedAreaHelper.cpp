#include "progression/rewarded/RewardedUnlockedAreaHelper.h"

#include "gameplay/player/PlayerComponentRepository.h"
#include "gameplay/player/PlayerInteractor.h"
#include "gameplay/player/PlayerMovement.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "monetization/pacing/RewardedHelper.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/IRewarded.h"
#include "progression/rewarded/RewardedUnlockedArea.h"

#include <stdexcept>

namespace {

void SwitchPlayer(bool aIsOn)
{
    PlayerComponentRepository* repository = PlayerComponentRepository::Instance();
    if (repository == nullptr)
        return;
    if (aIsOn)
        repository->EnableComponents();
    else
        repository->DisableComponents();
}

} // namespace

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
    SwitchPlayer(false);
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
    SwitchPlayer(true);
}
