#pragma once

#include "contracts/ItemType.h"
#include "gameplay/inventory/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

class Item;

/// A character that carries items in one or more `Inventory` piles (the player, each
/// assistant). Items go into the first pile, in array order, that has room; searches and
/// removals look from the last pile to the first. Drives the animator's "IsCarrying"
/// (bool) and "RestartWalk" (trigger, when the last item leaves) when one is set.
class Interactor : public Engine::Behaviour {
public:
    /// The sum of the piles' capacities (a pile without limit counts its 0 or less as it is).
    [[nodiscard]] virtual int GetInventoryCapacity() const;
    /// How many items all piles hold together.
    [[nodiscard]] virtual int GetCurrentInventoryCapacity() const;
    /// True when some pile has room.
    [[nodiscard]] virtual bool CheckInventoryAvailability() const;
    /// Puts aItem on the first pile with room; nullptr (the item left where it was) when none has.
    virtual Item* AddToInventory(Item& aItem);
    /// The top-most carried item of aType (of exactly aStage when above 0; negative counts as 0).
    [[nodiscard]] virtual Item* FindItemInInventory(ItemType aType, int aStage) const;
    /// Takes the item FindItemInInventory names off its pile (see Inventory::RemoveItem).
    virtual Item* RemoveFromInventory(ItemType aType, bool aIsPlacedInPool, int aStage);
    /// Empties every pile into the pool.
    virtual void ClearInventory();

    [[nodiscard]] const std::vector<Inventory*>& Inventories() const noexcept { return _inventories; }
    [[nodiscard]] Engine::Animator* GetAnimator() const noexcept { return _animator; }

    static void Describe(Engine::TypeBuilder<Interactor>& aType)
    {
        aType.Field("_animator", &Interactor::_animator).Field("_inventories", &Interactor::_inventories);
    }

protected:
    /// "IsCarrying" false and "RestartWalk" fired, when an animator is set.
    void StopCarrying();
    [[nodiscard]] bool IsCarryingAnything() const;

    Engine::Animator* _animator = nullptr;
    std::vector<Inventory*> _inventories;
};
