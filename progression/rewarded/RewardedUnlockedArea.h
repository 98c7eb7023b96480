#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/rewarded/IRewardHelper.h"

#include <cstdint>
#include <memory>

class IRewarded;
class ITutorialCheckpoint;
class UI_RewardedUnlockedArea;
class UnlockableArea;

/// An area's advert offer: while the player stands in the payable area, a rewarded advert
/// is ready and the offer is unused, its panel pops up; the panel's button runs the advert
/// (RewardedUnlockedAreaHelper), and a granted reward (the IRewarded component on this
/// object or a parent) closes the offer for good. The granted flag is saved with the area.
class RewardedUnlockedArea : public Engine::Behaviour, public IUnlockableForAdvertising, public IAreaAdvertOffer {
public:
    RewardedUnlockedArea();
    ~RewardedUnlockedArea() override;

    /// Set-up (finds the area and the reward, creates the helper), then Hide. An enabled
    /// offer without a reward component logs an error and quits the application.
    void Start() override;
    void OnDestroy() override;

    /// The player entered: shows the panel when the offer may show (enabled, the area
    /// payable, not granted yet, a rewarded advert ready), or once an advert becomes ready
    /// while the player is still inside.
    void Show();
    /// The player left (or the reward was granted): hides the panel.
    void Hide();
    /// The advert finished with its reward: the offer closes for good and the reward is issued.
    void GrantReward();

    RewardedUnlockedArea* GetUnlockableForAdvertising() override { return this; }
    void SetIsLocked(bool aIsLocked) override { _isLocked = aIsLocked; }
    void UpdateOfferLabel(int aCost) override;
    [[nodiscard]] bool IsRewardSuccess() const override { return isRewardSuccess; }
    void SetIsRewardSuccess(bool aIsRewardSuccess) override { isRewardSuccess = aIsRewardSuccess; }

    [[nodiscard]] bool IsPossibleOpenForAdvertising() const noexcept { return isPossibleOpenForAdvertising; }
    void SetIsPossibleOpenForAdvertising(bool aIsPossible) noexcept { isPossibleOpenForAdvertising = aIsPossible; }
    [[nodiscard]] bool IsLocked() const noexcept { return _isLocked; }
    [[nodiscard]] UI_RewardedUnlockedArea* UiRewardedUnlockedArea() const noexcept { return _uiRewardedUnlockedArea; }
    [[nodiscard]] ::UnlockableArea* UnlockableArea() const noexcept { return _unlockableArea; }
    [[nodiscard]] IRewardHelper* RewardHelper() const noexcept { return _rewardHelper.get(); }

    static void Describe(Engine::TypeBuilder<RewardedUnlockedArea>& aType);

private:
    void SetUp();
    void HidePanel();

    UI_RewardedUnlockedArea* _uiRewardedUnlockedArea = nullptr;
    std::unique_ptr<IRewardHelper> _rewardHelper;
    IRewarded* _rewarded = nullptr;
    bool isPossibleOpenForAdvertising = true; ///< the offer exists; cleared once granted (not saved)
    bool isRewardSuccess = false;             ///< the reward was granted (saved with the area)
    ::UnlockableArea* _unlockableArea = nullptr;
    bool _isLocked = true; ///< kept in step by the area: true while it is not payable
    bool _isPlayerInside = false; ///< between the player's entry (Show) and exit (Hide)
    ITutorialCheckpoint* _tutorialCheckpoint = nullptr; ///< on this object or a parent; may be absent
    uint32_t _readySubscription = 0;
};
