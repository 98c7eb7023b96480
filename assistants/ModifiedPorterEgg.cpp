/*
 * Runs one state per search to move eggs from pickup trays to drop points. Collecting leads to
 * processing, processing to counting once there is room, and counting back to either of them. A
 * search that only switches state adds no target, so the new state acts at the next search.
 */
#include "assistants/ModifiedPorterEgg.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"
#include "platform/log/LogConsole.h"

void ModifiedPorterEgg::Start()
{
    _allStates.clear();
    AddState<CollectingResourcesEgg>();
    AddState<EggProcessing>();
    AddState<NumberEggsState>();
    SwitchState<CollectingResourcesEgg>();
    _maximumNumberEggs = 10;
}

void ModifiedPorterEgg::FindTargets(Assistant& aAssistant)
{
    if (aAssistant.ItemType() != ItemType::Agriculture_Eggs) {
        Engine::LogConsole::LogError("Assistant don't have item type Eggs");
        return;
    }
    if (_currentState != nullptr)
        _currentState->Action(*this, aAssistant);
}

void CollectingResourcesEgg::Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant)
{
    if (AssistantFinding::HasRoom(aAssistant)) {
        const std::vector<IAssistantTray*>& pickups = AssistantFinding::PickupTrays(aAssistant.ItemType(), 3);
        // Stays in this state while no tray holds at least 3 eggs, so the next search looks again.
        if (pickups.empty())
            return;
        AssistantFinding::PickOne(pickups, aAssistant);
    }
    aModifiedPorter.SwitchState<EggProcessing>();
}

void EggProcessing::Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant)
{
    if (AssistantFinding::HasRoom(aAssistant)) {
        aModifiedPorter.SwitchState<NumberEggsState>();
        return;
    }
    // The state is kept, so a porter still without room after this visit is sent to a drop point
    // again.
    AssistantFinding::PickOne(AssistantFinding::DropPoints(aAssistant.ItemType()), aAssistant);
}

void NumberEggsState::Action(ModifiedPorterEgg& aModifiedPorter, Assistant& aAssistant)
{
    // One tray below the maximum is enough. With a maximum of 10 and trays holding 10, 12 and 9,
    // the first two clear the flag and the third sets it and ends the walk.
    for (const IAssistantTray* dropPoint : AssistantFinding::DropPoints(aAssistant.ItemType())) {
        if (AssistantFinding::CountOf(*dropPoint) < aModifiedPorter.MaximumNumberEggs()) {
            _isPlaceStorage = true;
            aModifiedPorter.SwitchState<CollectingResourcesEgg>();
            return;
        }
        _isPlaceStorage = false;
    }
    // Reached only when no tray was below the maximum. If there were trays the flag is now false;
    // if there were none it still has its earlier value, which is true at first.
    if (_isPlaceStorage)
        aModifiedPorter.SwitchState<CollectingResourcesEgg>();
    else
        aModifiedPorter.SwitchState<EggProcessing>();
}
