#include "gameplay/items/ItemTypes.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/inventory/Inventory.h"
#include "gameplay/inventory/StackSway.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/containers/AnimationAttrs.h"
#include "production/containers/EggGrowing.h"
#include "production/containers/ItemContainer.h"
#include "production/containers/ItemContainerModifaer.h"
#include "production/containers/TomatoGrowing.h"
#include "production/containers/WheatGrowing.h"
#include "production/money/Money.h"
#include "production/money/MoneyGlint.h"

void RegisterGameplayItemTypes(Engine::TypeRegistry& aRegistry)
{
    // Interactors refer to animators, so their type must be known to the loader.
    Engine::RegisterAnimationTypes(aRegistry);

    aRegistry.AddRecord<ItemStageData>("ItemStageData");
    aRegistry.AddComponent<Item, Engine::Behaviour>("Item");
    aRegistry.AddRecord<ObjectPoolItem>("ObjectPoolItem");
    aRegistry.AddComponent<ObjectPooler, Engine::Behaviour>("ObjectPooler");
    aRegistry.AddComponent<Money, Engine::Behaviour>("Money");
    aRegistry.AddComponent<MoneyGlint, Engine::Behaviour>("MoneyGlint");

    aRegistry.AddComponent<Inventory, Engine::Behaviour>("Inventory");
    aRegistry.AddComponent<StackSway, Engine::Behaviour>("StackSway");
    aRegistry.AddComponent<Interactor, Engine::Behaviour>("Interactor");

    aRegistry.AddRecord<AnimationAttrs>("AnimationAttrs");
    aRegistry.AddComponent<ItemContainer, Engine::Behaviour>("ItemContainer");
    aRegistry.AddComponent<ItemContainerModifaer, Engine::Behaviour>("ItemContainerModifaer");
    aRegistry.AddComponent<WheatGrowing, Engine::Behaviour>("WheatGrowing");
    aRegistry.AddComponent<TomatoGrowing, Engine::Behaviour>("TomatoGrowing");
    aRegistry.AddComponent<EggGrowing, Engine::Behaviour>("EggGrowing");
}
