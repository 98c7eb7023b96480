#pragma once

#include "gameplay/items/ItemType.h"

class Item;
class Money;

/// Draws items and money pickups from the `ObjectPooler`'s pools. What it returns is still
/// inactive and under the pooler: the caller activates and places it.
class PrefabFactory {
public:
    PrefabFactory() = delete;

    /// The pool that holds items of aType (1 to 20, in a fixed order that is not the
    /// type's value order); 0, the money pool, for a value outside the enumeration.
    [[nodiscard]] static int PoolIndexOf(ItemType aType) noexcept;
    /// A free item of aType; nullptr (logged) without a pooler or when its pool is fixed and exhausted.
    [[nodiscard]] static Item* SpawnItem(ItemType aType);
    /// A free money pickup from pool 0; nullptr (logged) as for SpawnItem.
    [[nodiscard]] static Money* SpawnMoney();
};
