/*
 * Adds four core components to the registry, each with Engine::Behaviour as its base, then passes
 * the same registry to the item and input registrars. The shell's types are not added here, so the
 * caller must register them beforehand.
 */
#include "gameplay/GameplayTypes.h"

#include "gameplay/core/Bootstrap.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/input/GameplayInputTypes.h"
#include "gameplay/items/ItemTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGameplayTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Bootstrap, Engine::Behaviour>("Bootstrap");
    aRegistry.AddComponent<CacheCoreInstaller, Engine::Behaviour>("CacheCoreInstaller");
    aRegistry.AddComponent<GameManager, Engine::Behaviour>("GameManager");
    aRegistry.AddComponent<ConfigManager, Engine::Behaviour>("ConfigManager");
    RegisterGameplayItemTypes(aRegistry);
    RegisterGameplayInputTypes(aRegistry);
}
