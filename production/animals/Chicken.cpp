#include "production/animals/Chicken.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/PrefabFactory.h"

Item* Chicken::GenerateItem()
{
    // Pooled items keep the stage and price of their last life; a new product starts at stage 0.
    Item* item = PrefabFactory::SpawnItem(_itemType);
    if (item != nullptr)
        item->Reset();
    return item;
}

void Chicken::ActionBeforeGenerateItem()
{
    if (_chickenGrowing != nullptr)
        _chickenGrowing->isEat = true;
}

void Chicken::ActionAfterGenerateItem()
{
    if (_chickenGrowing != nullptr)
        _chickenGrowing->isEat = false;
}
