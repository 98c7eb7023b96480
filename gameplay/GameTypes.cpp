/*
 * Registers the shell's types first, then three core components with Engine::Behaviour as their
 * base, and finally hands the same registry to the item and progression widget registrars, which
 * add their own types.
 */
#include "gameplay/GameTypes.h"

#include "gameplay/core/Bootstrap.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/GameManager.h"
#include "gameplay/items/ItemTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/widgets/WidgetTypes.h"
#include "shell/ShellTypes.h"

void RegisterGameTypes(Engine::TypeRegistry& aRegistry)
{
    Brindle::RegisterShellTypes(aRegistry);
    aRegistry.AddComponent<Bootstrap, Engine::Behaviour>("Bootstrap");
    aRegistry.AddComponent<CacheCoreInstaller, Engine::Behaviour>("CacheCoreInstaller");
    aRegistry.AddComponent<GameManager, Engine::Behaviour>("GameManager");
    RegisterGameplayItemTypes(aRegistry);
    RegisterProgressionWidgetTypes(aRegistry);
}
