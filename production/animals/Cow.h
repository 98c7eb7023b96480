#pragma once

#include "contracts/ItemType.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/animals/AnimalGrowing.h"
#include "production/animals/IManufacturer.h"

/// The species of a pen that makes milk packs: spawns its product from the pool and
/// shows eating through its `AnimalGrowing`.
class Cow : public Engine::Behaviour, public IManufacturer {
public:
    [[nodiscard]] ItemType Type() const override { return _itemType; }
    /// A pooled item of the product type, inactive and reset to stage 0 (nullptr, logged, when none).
    Item* GenerateItem() override;
    void ActionBeforeGenerateItem() override;
    void ActionAfterGenerateItem() override;

    static void Describe(Engine::TypeBuilder<Cow>& aType)
    {
        aType.Field("_itemType", &Cow::_itemType).Field("_cowGrowing", &Cow::_cowGrowing);
    }

private:
    ItemType _itemType = ItemType::MilkPack;
    AnimalGrowing* _cowGrowing = nullptr;
};
