#include "assistants/AssistantManager.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantMovement.h"
#include "assistants/AssistantSearch.h"

#include <algorithm>

void AssistantManager::Start()
{
    std::vector<Assistant*> assistants;
    AssistantSearch::Collect(assistants, true);
    for (Assistant* assistant : assistants)
        if (AssistantList* sector = SectorOf(*assistant))
            AddItemToList(*sector, *assistant);
}

void AssistantManager::SetSectorOneAssistantSpeed(float aValue) { SetSpeed(_sectorOneAssistants, aValue); }
void AssistantManager::SetSectorTwoAssistantSpeed(float aValue) { SetSpeed(_sectorTwoAssistants, aValue); }
void AssistantManager::SetSectorThreeAssistantSpeed(float aValue) { SetSpeed(_sectorThreeAssistants, aValue); }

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
        if (assistant != nullptr && assistant->Movement() != nullptr)
            assistant->Movement()->SetSpeedMultiplier(aValue);
    }
}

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
