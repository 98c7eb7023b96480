#include "persistence/UnlockableAreaSaveLoader.h"

void UnlockableAreaSaveLoader::WriteRecord(const IStoredUnlockableArea& aArea, UnlockableData& aRecord) const
{
    aRecord.ID = IdOf(aArea);
    aRecord.IsUnlocked = aArea.IsUnlocked();
    aRecord.IsVisible = aArea.IsVisible();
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
