#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/rewarded/IRewarded.h"

class UnlockableArea;

/// Takes `_discountAmount` per cent off what is still to pay on its area and starts the
/// deposit of the rest.
class RewardDiscount : public Engine::Behaviour, public IRewarded {
public:
    void Awake() override;
    void IssueReward() override;

    /// The discount for a remaining price: aCost * aPercent / 100, the fraction dropped.
    [[nodiscard]] static int DiscountFor(int aCost, int aPercent) noexcept;

    static void Describe(Engine::TypeBuilder<RewardDiscount>& aType);

private:
    UnlockableArea* _unlockableArea = nullptr;
    int _discountAmount = 70; ///< per cent
};
