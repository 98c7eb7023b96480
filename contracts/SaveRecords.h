#pragma once

#include "platform/json/RecordJson.h"

#include <vector>

// The records of the saved game. Each list key of the store holds the compact JSON text of
// one repository: members in declaration order, base-class members first, e.g. under "lines"
//     {"LineData":[{"ID":4,"IsUnlocked":true},{"ID":9,"IsUnlocked":false}]}
// A stored text must hold every member below (see StoredText); members it holds that are not
// declared here are kept and written back.

/// Common part of every object record: the object's stage identifier and its unlocked state.
struct MainData {
    int ID = 0;
    bool IsUnlocked = false;
};
HARVESTLINE_RECORD(MainData, ID, IsUnlocked)

/// An unlockable area: visibility, money paid so far, its advert reward and its discount.
struct UnlockableData : MainData {
    bool IsVisible = false;
    int DepositedMoney = 0;
    bool IsRewardSuccess = false; ///< the area's advert reward was granted (false without an advert offer)
    int Discount = 0;
};
HARVESTLINE_RECORD(UnlockableData, ID, IsUnlocked, IsVisible, DepositedMoney, IsRewardSuccess, Discount)

struct SimpleUnlockableData : MainData {};
HARVESTLINE_RECORD(SimpleUnlockableData, ID, IsUnlocked)
struct LineData : MainData {};
HARVESTLINE_RECORD(LineData, ID, IsUnlocked)
struct PickupPointData : MainData {};
HARVESTLINE_RECORD(PickupPointData, ID, IsUnlocked)
/// A big door's or a passage's record (under "bigDoors" and "doors").
struct DoorsData : MainData {};
HARVESTLINE_RECORD(DoorsData, ID, IsUnlocked)
struct AssistantData : MainData {};
HARVESTLINE_RECORD(AssistantData, ID, IsUnlocked)

// Repositories: one list member each, whose name is the JSON member name. Members named like
// their element type spell the type qualified (see RecordJson.h).

struct UnlockableDataRepository {
    std::vector<UnlockableData> UnlockableDatas;
};
HARVESTLINE_RECORD(UnlockableDataRepository, UnlockableDatas)

struct SimpleUnlockableDataRepository {
    std::vector<SimpleUnlockableData> SimpleUnlockableDatas;
};
HARVESTLINE_RECORD(SimpleUnlockableDataRepository, SimpleUnlockableDatas)

struct LineDataRepository {
    std::vector<::LineData> LineData;
};
HARVESTLINE_RECORD(LineDataRepository, LineData)

struct PickupPointDataRepository {
    std::vector<::PickupPointData> PickupPointData;
};
HARVESTLINE_RECORD(PickupPointDataRepository, PickupPointData)

struct DoorsDataRepository {
    std::vector<DoorsData> DoorData;
};
HARVESTLINE_RECORD(DoorsDataRepository, DoorData)

struct AssistantDataRepository {
    std::vector<::AssistantData> AssistantData;
};
HARVESTLINE_RECORD(AssistantDataRepository, AssistantData)

/// The assistant manager's sector speed multipliers (1 until a speed upgrade is bought),
/// under "assistantSpeeds".
struct AssistantSpeedData {
    float SectorOne = 1.0f;
    float SectorTwo = 1.0f;
    float SectorThree = 1.0f;
};
HARVESTLINE_RECORD(AssistantSpeedData, SectorOne, SectorTwo, SectorThree)
