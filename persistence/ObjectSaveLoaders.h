#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/SaveRecords.h"
#include "persistence/RecordListSaveLoader.h"

// The loaders of the kinds whose record holds only ID and IsUnlocked. Each is built by the
// save manager over its registry list and its key.

/// Simple unlockables under "simpleUnlockables".
class SimpleUnlockableAreaSaveLoader final
    : public RecordListSaveLoader<IStoredSimpleUnlockable, SimpleUnlockableData, SimpleUnlockableDataRepository,
                                  &SimpleUnlockableDataRepository::SimpleUnlockableDatas> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};

/// Lines under "lines".
class LineSaveLoader final
    : public RecordListSaveLoader<IStoredLine, LineData, LineDataRepository, &LineDataRepository::LineData> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};

/// Pickup points under "pickupPoints".
class PickupPointSaveLoader final
    : public RecordListSaveLoader<IStoredPickupPoint, PickupPointData, PickupPointDataRepository,
                                  &PickupPointDataRepository::PickupPointData> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};

/// Assistants under "assistants".
class AssistantSaveLoader final
    : public RecordListSaveLoader<IStoredAssistant, AssistantData, AssistantDataRepository, &AssistantDataRepository::AssistantData> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};

/// Big doors under "bigDoors".
class DoorsSaveLoader final
    : public RecordListSaveLoader<IStoredBigDoors, DoorsData, DoorsDataRepository, &DoorsDataRepository::DoorData> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};

/// Passages (Doors) under "doors". Their record is the big doors' one (ID and IsUnlocked);
/// only the key tells the two lists apart.
class PassageSaveLoader final
    : public RecordListSaveLoader<IStoredDoors, DoorsData, DoorsDataRepository, &DoorsDataRepository::DoorData> {
public:
    using RecordListSaveLoader::RecordListSaveLoader;
};
