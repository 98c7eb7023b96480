#pragma once

class RewardedUnlockedArea;

/// An area offer that trades a rewarded advert for a discount or a free unlock.
class IUnlockableForAdvertising {
public:
    virtual ~IUnlockableForAdvertising() = default;
    /// The offer itself.
    virtual RewardedUnlockedArea* GetUnlockableForAdvertising() = 0;
};

/// What an unlockable area keeps in step on its advert offer: whether the offer may show
/// (not while the area is locked), the price its panel works the saving from, and the
/// granted-reward flag saved with the area. The offer component implements it beside
/// IUnlockableForAdvertising.
class IAreaAdvertOffer {
public:
    virtual ~IAreaAdvertOffer() = default;
    virtual void SetIsLocked(bool aIsLocked) = 0;
    /// aCost is the area's price minus the money deposited (the discount not taken off).
    virtual void UpdateOfferLabel(int aCost) = 0;
    [[nodiscard]] virtual bool IsRewardSuccess() const = 0;
    virtual void SetIsRewardSuccess(bool aIsRewardSuccess) = 0;
};
