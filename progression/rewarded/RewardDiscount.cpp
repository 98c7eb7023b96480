#include "progression/rewarded/RewardDiscount.h"

#include "platform/core/GameObject.h"
#include "progression/areas/UnlockableArea.h"

#include <cstdint>

void RewardDiscount::Describe(Engine::TypeBuilder<RewardDiscount>& aType)
{
    aType.Field("_discountAmount", &RewardDiscount::_discountAmount).Method("IssueReward", &RewardDiscount::IssueReward);
}

void RewardDiscount::Awake() { _unlockableArea = GetComponentInParent<UnlockableArea>(); }

int RewardDiscount::DiscountFor(int aCost, int aPercent) noexcept
{
    // The product is taken in 32-bit integers (wrapping like the price arithmetic), the
    // division in floating point.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(aCost) * static_cast<uint32_t>(aPercent));
    return static_cast<int>(static_cast<float>(product) / 100.0f);
}

void RewardDiscount::IssueReward()
{
    if (_unlockableArea == nullptr)
        return;
    _unlockableArea->AddDiscount(DiscountFor(_unlockableArea->Cost(), _discountAmount));
}
