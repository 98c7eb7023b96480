#pragma once

#include "contracts/ItemType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

class Item;

/// A vertical pile of items carried on a character, growing upward from `_itemOrigin`.
/// Each added item becomes a child of the anchor and flies (0.125 s) onto the top of the
/// pile; a removed one leaves a gap that the items above it drop into at once.
///
/// The inventory borrows its items from the pool. An item that leaves the pile — removed,
/// cleared, or added with isPlacedInPool and landed — leaves `CurrentItems` in the same
/// step, so the list never names an object that the pool may hand out again.
class Inventory : public Engine::Behaviour {
public:
    /// Seconds an item takes to fly onto the pile.
    static constexpr float FlightDuration = 0.125f;

    /// The most items the pile holds; 0 or less means no limit. Not enforced by AddItem.
    [[nodiscard]] int Capacity() const noexcept { return _capacity; }
    /// The carried items, bottom first. Borrowed: valid until the next change of the pile.
    [[nodiscard]] const std::vector<Item*>& CurrentItems() const noexcept { return _currentItems; }
    [[nodiscard]] Engine::Transform* ItemOrigin() const noexcept { return _itemOrigin; }

    /// True when the capacity is unlimited or the pile holds fewer items than it.
    [[nodiscard]] bool CheckAvailability() const noexcept;
    /// Puts aItem on top of the pile (no capacity check; callers make room). With
    /// aIsPlacedInPool the item flies onto the pile, then goes back to the pool and off the list.
    Item* AddItem(Item& aItem, bool aIsPlacedInPool);
    /// The top-most item of aType, and of exactly stage aStage when aStage is above 0; or nullptr.
    [[nodiscard]] Item* FindItem(ItemType aType, int aStage) const;
    /// Takes the item FindItem names off the pile; the items above it drop by its height.
    /// With aIsPlacedInPool it goes back to the pool, otherwise it is detached where it
    /// stands for the receiver to take over. nullptr when there is no such item.
    Item* RemoveItem(ItemType aType, bool aIsPlacedInPool, int aStage);
    /// Every item goes back to the pool; the pile is emptied.
    void Clear();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<Inventory>& aType)
    {
        aType.Field("_itemOrigin", &Inventory::_itemOrigin).Field("_capacity", &Inventory::_capacity);
    }

private:
    /// Where a carried item rests once it has landed, and its flight while it has not.
    struct Placement {
        float targetHeight = 0.0f; ///< world height of the item's position on the pile
        Engine::Tween flight;
        bool isPlacedInPool = false;
    };

    [[nodiscard]] int IndexOfFound(ItemType aType, int aStage) const;
    [[nodiscard]] int IndexOf(const Item& aItem) const;
    [[nodiscard]] float StackTop() const;
    void Land(Item& aItem);
    /// Takes the item at aIndex off the list, closing the gap above it.
    void Release(int aIndex);
    static void ReturnToPool(Item& aItem);

    Engine::Transform* _itemOrigin = nullptr;
    int _capacity = 0;
    std::vector<Item*> _currentItems;
    std::vector<Placement> _placements; ///< parallel to _currentItems
};
