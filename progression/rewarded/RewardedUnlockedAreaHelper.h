#pragma once

#include "progression/rewarded/IRewardHelper.h"

class IRewarded;
class IUnlockableForAdvertising;

/// Runs an offer's advert: the interstitial timer pauses, the player freezes and the
/// area's deposit stops; a granted reward closes the offer for good, issues the reward and
/// restarts the interstitial timer; any close lets the timer and the player go on.
class RewardedUnlockedAreaHelper final : public IRewardHelper {
public:
    /// Throws std::invalid_argument naming "rewarded" or "unlockableForAdvertising" when absent.
    RewardedUnlockedAreaHelper(IRewarded* aRewarded, IUnlockableForAdvertising* aUnlockableForAdvertising);

    void Action() override;

private:
    static void OnRewardClosed();

    IRewarded* _rewarded; ///< checked at construction; issued through the offer
    IUnlockableForAdvertising* _unlockableForAdvertising;
};
