#pragma once

#include "contracts/ItemType.h"

class Item;

/// What an animal makes and how it shows making it (the species of a pen).
class IManufacturer {
public:
    virtual ~IManufacturer() = default;
    /// The item type produced.
    [[nodiscard]] virtual ItemType Type() const = 0;
    /// A new product item from the pool, still inactive and not reset; nullptr when none.
    virtual Item* GenerateItem() = 0;
    /// Production starts (the animal eats).
    virtual void ActionBeforeGenerateItem() = 0;
    /// The product has been placed (the animal stops eating).
    virtual void ActionAfterGenerateItem() = 0;
};
