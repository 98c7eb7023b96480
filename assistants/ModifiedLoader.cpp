/*
 * Plans a pickup followed by an unloading place, where the current state decides the kind of
 * place. FindTargets appends the tray and then hands over to the state, which switches the finder
 * to the other state and appends its own target.
 */
#include "assistants/ModifiedLoader.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"

void ModifiedLoader::Start()
{
    // Destroys the states of an earlier start, so a repeated start does not double them.
    // _currentState is stale from here until SwitchState sets it again.
    _allStates.clear();
    AddState<UnloadingForSaleState>();
    AddState<UnloadingForProcessingState>();
    SwitchState<UnloadingForSaleState>();
}

void ModifiedLoader::FindTargets(Assistant& aAssistant)
{
    const std::vector<IAssistantTray*>& pickups = AssistantFinding::PickupTrays(aAssistant.ItemType(), 1);
    if (pickups.empty() || _currentState == nullptr)
        return;
    const auto index = static_cast<size_t>(AssistantSearch::Pick(static_cast<int>(pickups.size())));
    Engine::GameObject* tray = AssistantSearch::ObjectOf(pickups[index]);
    if (tray == nullptr || AssistantSearch::CountAssistantsTargeting(*tray) >= AssistantFinding::CountOf(*pickups[index]))
        return;
    // Added before the state acts, so the tray precedes the unloading place in the list.
    aAssistant.AddTarget(*tray);
    _currentState->Action(*this, aAssistant);
}

void UnloadingForSaleState::Action(ModifiedLoader& aModifiedLoader, Assistant& aAssistant)
{
    const std::vector<IAssistantCounter*>& counters = AssistantFinding::Counters(aAssistant.ItemType());
    // Keeps the sale state when there is no counter: the loader still visits the tray, and the
    // next trip tries the counters again.
    if (counters.empty())
        return;
    aModifiedLoader.SwitchState<UnloadingForProcessingState>();
    AssistantFinding::PickOne(counters, aAssistant);
}

void UnloadingForProcessingState::Action(ModifiedLoader& aModifiedLoader, Assistant& aAssistant)
{
    const std::vector<IAssistantTray*>& dropPoints = AssistantFinding::DropPoints(aAssistant.ItemType());
    // Unlike the sale state, this one moves on even when no drop point was found.
    aModifiedLoader.SwitchState<UnloadingForSaleState>();
    AssistantFinding::PickOne(dropPoints, aAssistant);
}
