/*
 * Spreads a carrier's items over the piles in _inventories and keeps the animator in step with
 * whether anything is carried. Adding walks the piles from the front, while finding and removing
 * walk them from the back with the same stage filter. Totals are summed from the piles on each
 * call, so no count is stored here that could go stale.
 */
#include "gameplay/inventory/Interactor.h"

#include "gameplay/inventory/Inventory.h"
#include "gameplay/items/Item.h"

#include <algorithm>

int Interactor::GetInventoryCapacity() const
{
    // A pile with capacity 0 adds nothing: piles of 5 and 0 give 5, though the second takes items
    // without limit. Room is therefore asked of each pile, not derived from this sum.
    int capacity = 0;
    for (const Inventory* inventory : _inventories)
        capacity += inventory->Capacity();
    return capacity;
}

int Interactor::GetCurrentInventoryCapacity() const
{
    int count = 0;
    for (const Inventory* inventory : _inventories)
        count += static_cast<int>(inventory->CurrentItems().size());
    return count;
}

bool Interactor::CheckInventoryAvailability() const
{
    // With no piles at all this is false, so such a carrier reports no room.
    return std::any_of(_inventories.begin(), _inventories.end(), [](const Inventory* aInventory) { return aInventory->CheckAvailability(); });
}

Item* Interactor::AddToInventory(Item& aItem)
{
    for (Inventory* inventory : _inventories) {
        if (!inventory->CheckAvailability())
            continue;
        inventory->AddItem(aItem, false);
        if (_animator != nullptr && !_animator->GetBool("IsCarrying"))
            _animator->SetBool("IsCarrying", true);
        return &aItem;
    }
    return nullptr;
}

Item* Interactor::FindItemInInventory(ItemType aType, int aStage) const
{
    const int stage = std::max(aStage, 0);
    for (auto inventory = _inventories.rbegin(); inventory != _inventories.rend(); ++inventory)
        if (Item* item = (*inventory)->FindItem(aType, stage))
            return item;
    return nullptr;
}

Item* Interactor::RemoveFromInventory(ItemType aType, bool aIsPlacedInPool, int aStage)
{
    // The stage filters as it does for FindItemInInventory, so the item removed is always
    // the one a caller found first.
    const int stage = std::max(aStage, 0);
    Item* removed = nullptr;
    // Stops at the first pile that gives up an item, so at most one leaves per call.
    for (auto inventory = _inventories.rbegin(); inventory != _inventories.rend() && removed == nullptr; ++inventory)
        removed = (*inventory)->RemoveItem(aType, aIsPlacedInPool, stage);
    // Tested after the removal, when the pile's list no longer holds the item.
    if (_animator != nullptr && !IsCarryingAnything())
        StopCarrying();
    return removed;
}

void Interactor::ClearInventory()
{
    for (Inventory* inventory : _inventories)
        inventory->Clear();
    StopCarrying();
}

void Interactor::StopCarrying()
{
    if (_animator == nullptr)
        return;
    _animator->SetBool("IsCarrying", false);
    _animator->SetTrigger("RestartWalk");
}

bool Interactor::IsCarryingAnything() const
{
    return std::any_of(_inventories.begin(), _inventories.end(),
                       [](const Inventory* aInventory) { return !aInventory->CurrentItems().empty(); });
}
