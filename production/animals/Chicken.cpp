#include "production/animals/Chicken.h"

#include "gameplay/items/PrefabFactory.h"

Item* Chicken::GenerateItem()
{
    return PrefabFactory::SpawnItem(_itemType);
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
