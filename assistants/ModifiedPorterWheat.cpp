/*
 * Collects wheat until the hands are full, offers it to the hens, and takes it to a drop point
 * once no hen can eat. One state acts per search, and a search that only switches state leaves the
 * assistant without new targets until the next one.
 */
#include "assistants/ModifiedPorterWheat.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"
#include "platform/log/LogConsole.h"

void ModifiedPorterWheat::Start()
{
    _allStates.clear();
    AddState<CollectingResourcesWheat>();
    AddState<WheadFeedingChicken>();
    AddState<WheatProcessing>();
    SwitchState<CollectingResourcesWheat>();
}

void ModifiedPorterWheat::FindTargets(Assistant& aAssistant)
{
    // A wrong item type is only reported; the current state still runs with the assistant's own
    // type.
    if (aAssistant.ItemType() != ItemType::Agriculture_Wheat)
        Engine::LogConsole::LogError("Assistant don't have item type Wheat");
    if (_currentState != nullptr)
        _currentState->Action(*this, aAssistant);
}

void CollectingResourcesWheat::Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant)
{
    if (!AssistantFinding::HasRoom(aAssistant)) {
        aModifiedPorter.SwitchState<WheadFeedingChicken>();
        return;
    }
    AssistantFinding::AppendWhileBelowCapacity(AssistantFinding::Sources(aAssistant.ItemType()), aAssistant,
                                               AssistantFinding::Held(aAssistant), AssistantFinding::Capacity(aAssistant));
}

void WheadFeedingChicken::Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant)
{
    const std::vector<IAssistantTray*>& hens = AssistantFinding::HungryPens(aAssistant.ItemType(), _itemType);
    // Checked before the hens, so an empty-handed porter goes for wheat whether or not a hen is
    // hungry.
    if (AssistantFinding::Held(aAssistant) == 0) {
        aModifiedPorter.SwitchState<CollectingResourcesWheat>();
        return;
    }
    if (hens.empty()) {
        aModifiedPorter.SwitchState<WheatProcessing>();
        return;
    }
    // Feeding stays current, so the hens are looked up again after this round and any that can
    // still eat get the remaining wheat.
    AssistantFinding::AppendAll(hens, aAssistant);
}

void WheatProcessing::Action(ModifiedPorterWheat& aModifiedPorter, Assistant& aAssistant)
{
    if (AssistantFinding::Capacity(aAssistant) > 0) {
        const std::vector<IAssistantTray*>& dropPoints = AssistantFinding::UnlimitedDropPoints(aAssistant.ItemType());
        // Waits in this state until a drop point exists, keeping the wheat.
        if (dropPoints.empty())
            return;
        AssistantFinding::PickOne(dropPoints, aAssistant);
    }
    // Switches after one drop point whatever is left in hand: with room the porter tops up,
    // without room collecting passes it on to feeding.
    aModifiedPorter.SwitchState<CollectingResourcesWheat>();
}
