/*
 * Enters the records and components of items, pools and inventories into the type registry passed
 * in, each under its own string name and, for components, with the base class stated.
 */
#include "gameplay/items/ItemTypes.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/inventory/Inventory.h"
#include "gameplay/inventory/StackSway.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGameplayItemTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddRecord<ItemStageData>("ItemStageData");
    aRegistry.AddComponent<Item, Engine::Behaviour>("Item");
    // Registered just ahead of ObjectPooler, whose _prefabsToPool field is a list of these
    // records.
    aRegistry.AddRecord<ObjectPoolItem>("ObjectPoolItem");
    aRegistry.AddComponent<ObjectPooler, Engine::Behaviour>("ObjectPooler");
    aRegistry.AddComponent<UI_ContainerItemType, Engine::Behaviour>("UI_ContainerItemType");

    aRegistry.AddComponent<Inventory, Engine::Behaviour>("Inventory");
    aRegistry.AddComponent<StackSway, Engine::Behaviour>("StackSway");
    aRegistry.AddComponent<Interactor, Engine::Behaviour>("Interactor");
}
