/*
 * Sorts the scene's assistants into three sector lists by item type and keeps one speed multiplier
 * for each list. `Start` fills the lists first and only then applies the saved multipliers, since
 * a speed reaches just the assistants already listed. Later changes go through `SetSector`, which
 * applies the value and stores the record if it differs.
 */
#include "assistants/AssistantManager.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantMovement.h"
#include "assistants/AssistantSearch.h"
#include "contracts/StoredText.h"

#include <algorithm>
#include <cmath>
#include <string>

void AssistantManager::Start()
{
    std::vector<Assistant*> assistants;
    AssistantSearch::Collect(assistants, true);
    for (Assistant* assistant : assistants)
        if (AssistantList* sector = SectorOf(*assistant))
            AddItemToList(*sector, *assistant);
    // A damaged record is kept aside by the reader; the multipliers then stay at 1.
    AssistantSpeedData stored;
    if (!StoredText::Read(kSaveKey, stored, _extras))
        return;
    // Zero, negative, infinite and NaN values fail; 0.5 and exactly 100 pass.
    const auto isUsable = [](float aValue) { return std::isfinite(aValue) && aValue > 0.0f && aValue <= kMaxMultiplier; };
    // The record is taken whole or not at all: with 1.5, 0 and 2 stored, no sector is changed.
    if (!isUsable(stored.SectorOne) || !isUsable(stored.SectorTwo) || !isUsable(stored.SectorThree)) {
        // The cast makes the message read 100 rather than 100.000000.
        StoredText::KeepAside(kSaveKey, "a multiplier is outside 0 to " + std::to_string(static_cast<int>(kMaxMultiplier)));
        return;
    }
    _speeds = stored;
    SetSpeed(_sectorOneAssistants, _speeds.SectorOne);
    SetSpeed(_sectorTwoAssistants, _speeds.SectorTwo);
    SetSpeed(_sectorThreeAssistants, _speeds.SectorThree);
}

void AssistantManager::SetSectorOneAssistantSpeed(float aValue) { SetSector(&AssistantSpeedData::SectorOne, _sectorOneAssistants, aValue); }
void AssistantManager::SetSectorTwoAssistantSpeed(float aValue) { SetSector(&AssistantSpeedData::SectorTwo, _sectorTwoAssistants, aValue); }
void AssistantManager::SetSectorThreeAssistantSpeed(float aValue)
{
    SetSector(&AssistantSpeedData::SectorThree, _sectorThreeAssistants, aValue);
}

void AssistantManager::SetSector(float AssistantSpeedData::*aSector, const AssistantList& aAssistants, float aValue)
{
    // Applied even when the value is unchanged, so listed assistants whose speed has drifted are
    // brought back in line. Only the write is skipped: setting 1.5 twice in a row stores it once.
    SetSpeed(aAssistants, aValue);
    if (_speeds.*aSector == aValue)
        return;
    _speeds.*aSector = aValue;
    // Writes all three multipliers together, along with the extras that `Start` got from reading
    // the record.
    StoredText::Write(kSaveKey, _speeds, _extras);
}

void AssistantManager::AddItemToList(AssistantList& aAssistants, Assistant& aAssistant)
{
    const Engine::Handle<Assistant> handle(&aAssistant);
    if (std::find(aAssistants.begin(), aAssistants.end(), handle) == aAssistants.end())
        aAssistants.push_back(handle);
}

void AssistantManager::SetSpeed(const AssistantList& aAssistants, float aValue)
{
    for (const Engine::Handle<Assistant>& handle : aAssistants) {
        Assistant* assistant = handle.Get();
        // Destroyed assistants stay in the list as empty handles and are passed over, as are those
        // without a movement component.
        if (assistant != nullptr && assistant->Movement() != nullptr)
            assistant->Movement()->SetSpeedMultiplier(aValue);
    }
}

// Returns a pointer to one of the manager's own lists, so `Start` can append to it directly; null
// leaves the assistant out of every sector.
AssistantManager::AssistantList* AssistantManager::SectorOf(const Assistant& aAssistant)
{
    switch (aAssistant.ItemType()) {
    case ItemType::Bakery_Cake:
    case ItemType::Bakery_Donut:
    case ItemType::Bakery_Cookie:
        return &_sectorOneAssistants;
    case ItemType::IceCream_Popsicle:
    case ItemType::IceCream_Cone:
    case ItemType::IceCream_Bucket:
        return &_sectorTwoAssistants;
    case ItemType::Juice_Pomegranate:
    case ItemType::Juice_Orange:
    case ItemType::Juice_Apple:
        return &_sectorThreeAssistants;
    default:
        return nullptr;
    }
}
