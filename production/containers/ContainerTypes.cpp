/*
 * Registers the container components and their animation record with the type registry, each under
 * a text name.
 */
#include "production/containers/ContainerTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/containers/AnimationAttrs.h"
#include "production/containers/EggGrowing.h"
#include "production/containers/ItemContainer.h"
#include "production/containers/ItemContainerModifaer.h"
#include "production/containers/TomatoGrowing.h"
#include "production/containers/WheatGrowing.h"

void RegisterProductionContainerTypes(Engine::TypeRegistry& aRegistry)
{
    // A plain record: the growing components hold it by value as a field.
    aRegistry.AddRecord<AnimationAttrs>("AnimationAttrs");
    // Behaviour is the base named for each component; the interfaces some of them also implement
    // are not listed here.
    aRegistry.AddComponent<ItemContainer, Engine::Behaviour>("ItemContainer");
    aRegistry.AddComponent<ItemContainerModifaer, Engine::Behaviour>("ItemContainerModifaer");
    aRegistry.AddComponent<WheatGrowing, Engine::Behaviour>("WheatGrowing");
    aRegistry.AddComponent<TomatoGrowing, Engine::Behaviour>("TomatoGrowing");
    aRegistry.AddComponent<EggGrowing, Engine::Behaviour>("EggGrowing");
}
