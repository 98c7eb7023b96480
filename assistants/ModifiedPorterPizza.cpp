/*
 * Alternates between fetching flour and delivering it to recipe lines. The collecting state sends
 * the porter to one flour tray and switches at once; the processing state keeps choosing a line's
 * flour input until the hands are empty, then switches back. Only the current state runs in a
 * search.
 */
#include "assistants/ModifiedPorterPizza.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantFinding.h"
#include "platform/log/LogConsole.h"

#include <string>

void ModifiedPorterPizza::Start()
{
    _allStates.clear();
    AddState<CollectionResourcesFlour>();
    AddState<FlourPorcessing>();
    SwitchState<CollectionResourcesFlour>();
}

void ModifiedPorterPizza::FindTargets(Assistant& aAssistant)
{
    if (_currentState != nullptr)
        _currentState->Action(*this, aAssistant);
}

void CollectionResourcesFlour::Action(ModifiedPorterPizza& aModifiedPorter, Assistant& aAssistant)
{
    // A porter without room skips the pickup and only changes state, so its delivery is planned at
    // the next search.
    if (AssistantFinding::HasRoom(aAssistant)) {
        const std::vector<IAssistantTray*>& pickups = AssistantFinding::PickupTrays(_itemType, 0);
        // No tray means no switch: the porter keeps looking for flour instead of going to deliver
        // nothing.
        if (pickups.empty())
            return;
        AssistantFinding::PickOne(pickups, aAssistant);
    }
    aModifiedPorter.SwitchState<FlourPorcessing>();
}

namespace {

/// The input tray of aLine's first start conveyor whose tray takes aType, or nullptr.
IAssistantTray* FirstStartTrayOf(const IAssistantRecipeLine& aLine, ItemType aType)
{
    // Conveyors are tried in index order and the first match wins; a conveyor without a tray is
    // passed over.
    for (int i = 0; i < aLine.StartTrayCount(); ++i)
        if (IAssistantTray* tray = aLine.StartTray(i); tray != nullptr && tray->ItemType() == aType)
            return tray;
    return nullptr;
}

} // namespace

void FlourPorcessing::Action(ModifiedPorterPizza& aModifiedPorter, Assistant& aAssistant)
{
    if (AssistantFinding::Held(aAssistant) == 0) {
        aModifiedPorter.SwitchState<CollectionResourcesFlour>();
        return;
    }
    // One buffer shared by all pizza porters to avoid allocating per search. It must be cleared
    // first, or trays found by an earlier search would be offered again.
    static std::vector<IAssistantTray*> inputs;
    inputs.clear();
    for (const IAssistantRecipeLine* line : AssistantFinding::RecipeLines()) {
        // The machine check comes first, so the item type is asked only of lines that have a
        // machine.
        if (!line->HasMachine() || line->MachineItemType() != aAssistant.ItemType())
            continue;
        // Every line whose machine makes the porter's item type is expected to take flour;
        // one that does not is left out, with an error naming it.
        if (IAssistantTray* input = FirstStartTrayOf(*line, _itemType))
            inputs.push_back(input);
        else if (const Engine::GameObject* object = AssistantSearch::ObjectOf(line))
            Engine::LogConsole::LogError(std::string(object->name()) + ": no start conveyor of the recipe line takes Agriculture_Flour");
    }
    // Logs the number of candidate inputs, zero included, on every search that reaches this point.
    Engine::LogConsole::Log(std::to_string(inputs.size()));
    AssistantFinding::PickOne(inputs, aAssistant);
}
