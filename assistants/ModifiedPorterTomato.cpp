/*
 * Alternates between filling the hands at tomato sources and unloading at drop points. Each state
 * stays current over as many searches as it needs: collecting until the hands are full, processing
 * until they are empty.
 */
#include "assistants/ModifiedPorterTomato.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"

void ModifiedPorterTomato::Start()
{
    _allStates.clear();
    AddState<CollectingResourcesTomato>();
    AddState<TomatoProcessing>();
    SwitchState<CollectingResourcesTomato>();
}

void ModifiedPorterTomato::FindTargets(Assistant& aAssistant)
{
    if (_currentState != nullptr)
        _currentState->Action(*this, aAssistant);
}

void CollectingResourcesTomato::Action(ModifiedPorterTomato& aModifiedPorter, Assistant& aAssistant)
{
    const int held = AssistantFinding::Held(aAssistant);
    const int capacity = AssistantFinding::Capacity(aAssistant);
    // A porter holding 3 of 4 tomatoes stays here and is sent to sources again; at 4 of 4 this
    // search only switches state.
    if (held >= capacity) {
        aModifiedPorter.SwitchState<TomatoProcessing>();
        return;
    }
    AssistantFinding::AppendWhileBelowCapacity(AssistantFinding::Sources(_itemType), aAssistant, held, capacity);
}

void TomatoProcessing::Action(ModifiedPorterTomato& aModifiedPorter, Assistant& aAssistant)
{
    if (AssistantFinding::Held(aAssistant) == 0) {
        aModifiedPorter.SwitchState<CollectingResourcesTomato>();
        return;
    }
    // The state is kept, so tomatoes left after one drop point lead to another choice.
    AssistantFinding::PickOne(AssistantFinding::UnlimitedDropPoints(aAssistant.ItemType()), aAssistant);
}
