#pragma once

#include "contracts/IStoredUnlockableArea.h"
#include "contracts/SaveRecords.h"
#include "persistence/RecordListSaveLoader.h"

/// Unlockable areas under "unlockableAreas": visibility, unlocked state, money paid,
/// discount and the advert offer's reward. An area without an advert offer stores the
/// reward as false and ignores it on load.
class UnlockableAreaSaveLoader final
    : public RecordListSaveLoader<IStoredUnlockableArea, UnlockableData, UnlockableDataRepository,
                                  &UnlockableDataRepository::UnlockableDatas> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;

protected:
    void WriteRecord(const IStoredUnlockableArea& aArea, UnlockableData& aRecord) const override;
    void ReadRecord(const UnlockableData& aRecord, IStoredUnlockableArea& aArea) const override;
    /// Besides the ID: money paid and discount within 0 to SaveLimits::kMaxMoney.
    [[nodiscard]] std::string CheckRecord(const UnlockableData& aRecord) const override;
};
