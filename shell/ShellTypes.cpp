/*
 * Fills the type registry for the whole shell in one call. It first hands the same registry to the
 * registration functions of the framework, the shell's UI and the monetization part, then adds the
 * shell's own types itself. It keeps no state, so everything ends up in the registry passed in.
 */
#include "shell/ShellTypes.h"

#include "framework/KilnTypes.h"
#include "framework/core/KilnEntity.h"
#include "monetization/MonetizationTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "shell/core/BuildVersion.h"
#include "shell/core/Game.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "shell/levels/LevelsPreset.h"
#include "shell/ui/ShellUiTypes.h"

namespace Brindle {

void RegisterShellTypes(Engine::TypeRegistry& aRegistry)
{
    Kiln::RegisterKilnTypes(aRegistry);
    RegisterShellUiTypes(aRegistry);
    RegisterMonetizationTypes(aRegistry);
    // Level scenes mark their entities with it; the level coupling hands them to the Kiln engine.
    aRegistry.AddComponent<Kiln::Core::KilnEntity, Engine::Behaviour>("KilnEntity");

    // The kind of entry follows the type: BuildVersion, an Engine::Object, goes in as an asset,
    // while Game and the level behaviours go in as components with their base named.
    aRegistry.AddRecord<LevelData>("LevelData");
    aRegistry.AddAsset<LevelsPreset>("LevelsPreset");
    aRegistry.AddAsset<BuildVersion>("BuildVersion");
    aRegistry.AddComponent<LevelLoader, Engine::Behaviour>("LevelLoader");
    aRegistry.AddComponent<LevelManager, Engine::Behaviour>("LevelManager");
    aRegistry.AddComponent<Game, Engine::Behaviour>("Game");
}

} // namespace Brindle
