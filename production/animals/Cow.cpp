#include "production/animals/Cow.h"

#include "gameplay/items/PrefabFactory.h"

Item* Cow::GenerateItem()
{
    return PrefabFactory::SpawnItem(_itemType);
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
