#pragma once

#include "contracts/IStoredUnlockable.h"

/// What the area loader reads and writes on an unlockable area besides its unlocked state.
/// A running deposit is not saved.
class IStoredUnlockableArea : public virtual IStoredUnlockable {
public:
    /// The area's object is active.
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool aIsVisible) = 0;
    /// Money paid into the area so far.
    [[nodiscard]] virtual int DepositedMoney() const = 0;
    virtual void SetDepositedMoney(int aDepositedMoney) = 0;
    /// Price reduction granted by an advert.
    [[nodiscard]] virtual int Discount() const = 0;
    virtual void SetDiscount(int aDiscount) = 0;
    /// True when the area has an advert offer; the two calls below are made only then.
    [[nodiscard]] virtual bool HasRewardedUnlockedArea() const = 0;
    /// The advert offer's reward was granted.
    [[nodiscard]] virtual bool IsRewardSuccess() const = 0;
    virtual void SetIsRewardSuccess(bool aIsRewardSuccess) = 0;
};
