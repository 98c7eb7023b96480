/*
 * Cycles through four states: collecting hay, feeding, collecting milk and unloading it, then hay
 * again. Each search runs only the current state, which either appends targets, switches to the
 * next state, or does both. Both collecting states stay current until the hands are full.
 */
#include "assistants/ModifiedPorterMilk.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"

void ModifiedPorterMilk::Start()
{
    _allStates.clear();
    AddState<FeedingCow>();
    AddState<MilkProcessing>();
    AddState<CollectingResourcesMilk>();
    AddState<CollectingResourcesHay>();
    // The initial state is picked by class, so its place at the end of the list does not matter.
    SwitchState<CollectingResourcesHay>();
}

void ModifiedPorterMilk::FindTargets(Assistant& aAssistant)
{
    if (_currentState != nullptr)
        _currentState->Action(*this, aAssistant);
}

void CollectingResourcesHay::Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant)
{
    const int held = AssistantFinding::Held(aAssistant);
    const int capacity = AssistantFinding::Capacity(aAssistant);
    if (held >= capacity) {
        aModifiedPorter.SwitchState<FeedingCow>();
        return;
    }
    AssistantFinding::AppendWhileBelowCapacity(AssistantFinding::Sources(_itemType), aAssistant, held, capacity);
}

void FeedingCow::Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant)
{
    const std::vector<IAssistantTray*>& cows = AssistantFinding::HungryPens(_itemType, aAssistant.ItemType());
    if (cows.empty()) {
        // Full hands of hay would leave no room for milk: the milk state would pass on to
        // processing, which finds no milk and returns to hay, and the porter would circle without
        // collecting any. Hands that are only partly full keep their hay.
        if (AssistantFinding::Held(aAssistant) == AssistantFinding::Capacity(aAssistant))
            aAssistant.ClearInventory();
    } else {
        AssistantFinding::AppendAll(cows, aAssistant);
    }
    // Switches at once, but the milk state first acts at the next search, after the cow targets
    // are used up.
    aModifiedPorter.SwitchState<CollectingResourcesMilk>();
}

void CollectingResourcesMilk::Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant)
{
    if (!AssistantFinding::HasRoom(aAssistant)) {
        aModifiedPorter.SwitchState<MilkProcessing>();
        return;
    }
    // Every milk tray is a candidate, whatever it holds: a tray found empty on arrival is
    // simply passed over.
    AssistantFinding::AppendWhileBelowCapacity(AssistantFinding::PickupTrays(_itemType, 0), aAssistant, AssistantFinding::Held(aAssistant),
                                               AssistantFinding::Capacity(aAssistant));
}

void MilkProcessing::Action(ModifiedPorterMilk& aModifiedPorter, Assistant& aAssistant)
{
    // Tests for milk rather than for empty hands, because hay left over from feeding may still be
    // carried and must not hold the porter here.
    if (!AssistantFinding::Carries(aAssistant, ItemType::MilkPack)) {
        aModifiedPorter.SwitchState<CollectingResourcesHay>();
        return;
    }
    AssistantFinding::PickOne(AssistantFinding::UnlimitedDropPoints(aAssistant.ItemType()), aAssistant);
}
