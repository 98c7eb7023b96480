#pragma once

#include "assistants/AssistantSearch.h"
#include "contracts/AssistantTargets.h"
#include "contracts/ItemType.h"
#include "production/containers/ItemContainer.h"

#include <vector>

class Assistant;


/// The terms and candidate lists the target finders share. Candidate lists are built over
/// the objects active in the scene, in scene order; each function keeps its own buffer, so
/// a list stays valid until that function is called again.
namespace AssistantFinding {

/// True when some inventory of the assistant can take an item.
[[nodiscard]] bool HasRoom(const Assistant& aAssistant);
/// The number of items in all the assistant's inventories together.
[[nodiscard]] int Held(const Assistant& aAssistant);
/// The sum of the capacities of the assistant's inventories.
[[nodiscard]] int Capacity(const Assistant& aAssistant);
/// True when the assistant carries an item of aType (any stage).
[[nodiscard]] bool Carries(const Assistant& aAssistant, ItemType aType);

/// The item sources (ItemContainer) of aType.
[[nodiscard]] const std::vector<ItemContainer*>& Sources(ItemType aType);
/// The `Pickup` trays of aType holding at least aMinimumItems items.
[[nodiscard]] const std::vector<IAssistantTray*>& PickupTrays(ItemType aType, int aMinimumItems);
/// The drop points of aType: its `Place` trays.
[[nodiscard]] const std::vector<IAssistantTray*>& DropPoints(ItemType aType);
/// The drop points of aType without a limit.
[[nodiscard]] const std::vector<IAssistantTray*>& UnlimitedDropPoints(ItemType aType);
/// The sales counters of aType.
[[nodiscard]] const std::vector<IAssistantCounter*>& Counters(ItemType aType);
/// The feed trays of the pens that take aFeed on a `Place` feed tray, make aProduct and
/// have room on their produce tray (fewer items than their maximum).
[[nodiscard]] const std::vector<IAssistantTray*>& HungryPens(ItemType aFeed, ItemType aProduct);
/// Every recipe line.
[[nodiscard]] const std::vector<IAssistantRecipeLine*>& RecipeLines();

/// Number of items lying on a tray.
[[nodiscard]] inline int CountOf(const IAssistantTray& aTray) { return static_cast<int>(aTray.CurrentItems().size()); }

/// A candidate drawn uniformly (AssistantSearch::Pick); nullptr when there is none or the
/// drawn one is not a component.
template <typename T>
[[nodiscard]] Engine::GameObject* Draw(const std::vector<T*>& aCandidates)
{
    if (aCandidates.empty())
        return nullptr;
    return AssistantSearch::ObjectOf(aCandidates[static_cast<size_t>(AssistantSearch::Pick(static_cast<int>(aCandidates.size())))]);
}

/// Draws one candidate and appends its object to the assistant's targets; false when
/// there is none.
template <typename T>
bool PickOne(const std::vector<T*>& aCandidates, Assistant& aAssistant);

/// Appends candidate number i, from 0 in order, for as long as aHeld + i is below
/// aCapacity (and candidates are left).
template <typename T>
void AppendWhileBelowCapacity(const std::vector<T*>& aCandidates, Assistant& aAssistant, int aHeld, int aCapacity);

/// Appends every candidate in order.
template <typename T>
void AppendAll(const std::vector<T*>& aCandidates, Assistant& aAssistant);

} // namespace AssistantFinding

#include "assistants/Assistant.h"

template <typename T>
bool AssistantFinding::PickOne(const std::vector<T*>& aCandidates, Assistant& aAssistant)
{
    Engine::GameObject* picked = Draw(aCandidates);
    if (picked == nullptr)
        return false;
    aAssistant.AddTarget(*picked);
    return true;
}

template <typename T>
void AssistantFinding::AppendWhileBelowCapacity(const std::vector<T*>& aCandidates, Assistant& aAssistant, int aHeld, int aCapacity)
{
    for (int i = 0; i < static_cast<int>(aCandidates.size()) && aHeld + i < aCapacity; ++i)
        if (Engine::GameObject* object = AssistantSearch::ObjectOf(aCandidates[static_cast<size_t>(i)]))
            aAssistant.AddTarget(*object);
}

template <typename T>
void AssistantFinding::AppendAll(const std::vector<T*>& aCandidates, Assistant& aAssistant)
{
    for (T* candidate : aCandidates)
        if (Engine::GameObject* object = AssistantSearch::ObjectOf(candidate))
            aAssistant.AddTarget(*object);
}
