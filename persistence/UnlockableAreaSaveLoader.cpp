/*
 * Copies an area's state to and from its record and checks the money values of a stored record.
 * The walk over areas and the matching by ID are left to the base class.
 */
#include "persistence/UnlockableAreaSaveLoader.h"

#include <string>
#include <utility>

void UnlockableAreaSaveLoader::WriteRecord(const IStoredUnlockableArea& aArea, UnlockableData& aRecord) const
{
    aRecord.ID = IdOf(aArea);
    aRecord.IsUnlocked = aArea.IsUnlocked();
    aRecord.IsVisible = aArea.IsVisible();
    // The reward is asked for only when the area has an offer; otherwise false is stored.
    aRecord.IsRewardSuccess = aArea.HasRewardedUnlockedArea() && aArea.IsRewardSuccess();
    aRecord.DepositedMoney = aArea.DepositedMoney();
    aRecord.Discount = aArea.Discount();
}

void UnlockableAreaSaveLoader::ReadRecord(const UnlockableData& aRecord, IStoredUnlockableArea& aArea) const
{
    aArea.SetIsVisible(aRecord.IsVisible);
    aArea.SetIsUnlocked(aRecord.IsUnlocked);
    if (aArea.HasRewardedUnlockedArea())
        aArea.SetIsRewardSuccess(aRecord.IsRewardSuccess);
    aArea.SetDepositedMoney(aRecord.DepositedMoney);
    aArea.SetDiscount(aRecord.Discount);
}

std::string UnlockableAreaSaveLoader::CheckRecord(const UnlockableData& aRecord) const
{
    if (std::string fault = RecordListSaveLoader::CheckRecord(aRecord); !fault.empty())
        return fault;
    // Both limits are inclusive: 1,000,000,000 passes, while -1 is reported as outside the range.
    // Even a price of 0 minus two maximum amounts gives -2,000,000,000, which still fits an int.
    // Only the first fault found is returned.
    for (const auto& [name, value] : {std::pair{"DepositedMoney", aRecord.DepositedMoney}, std::pair{"Discount", aRecord.Discount}})
        if (value < 0 || value > SaveLimits::kMaxMoney)
            return "\"" + std::string(name) + "\" " + std::to_string(value) + " is outside 0 to " + std::to_string(SaveLimits::kMaxMoney);
    return {};
}
