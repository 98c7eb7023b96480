#include "production/animals/Cow.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/PrefabFactory.h"

Item* Cow::GenerateItem()
{
    // Pooled items keep the stage and price of their last life; a new product starts at stage 0.
    Item* item = PrefabFactory::SpawnItem(_itemType);
    if (item != nullptr)
        item->Reset();
    return item;
}

void Cow::ActionBeforeGenerateItem()
{
    if (_cowGrowing != nullptr)
        _cowGrowing->isEat = true;
}

void Cow::ActionAfterGenerateItem()
{
    if (_cowGrowing != nullptr)
        _cowGrowing->isEat = false;
}
