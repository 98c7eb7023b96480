/*
 * Hands the pool, Fsm, scene loading and camera shake types to the registry passed in, as one flat
 * run of calls that keeps no state of its own. Behaviours go in as components with
 * Engine::Behaviour as second type argument, presets as assets, and the presets' nested item types
 * as records. The strings are separate from the C++ names, so renaming a class does not change its
 * registered name.
 */
#include "framework/KilnTypes.h"

#include "framework/cameras/KilnCameraShake.h"
#include "framework/cameras/KilnCameraShakePreset.h"
#include "framework/fsm/KilnFsmAgent.h"
#include "framework/fsm/KilnFsmPreset.h"
#include "framework/fsm/KilnFsmState.h"
#include "framework/pools/KilnPoolLoader.h"
#include "framework/pools/KilnPoolPreset.h"
#include "framework/pools/KilnPoolable.h"
#include "framework/scene/SceneLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace Kiln {

void RegisterKilnTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Pools::KilnPoolable, Engine::Behaviour>("KilnPoolable");
    aRegistry.AddComponent<Pools::KilnPoolLoader, Engine::Behaviour>("KilnPoolLoader");
    // A nested type is registered as owner, dot, own name, which keeps Item distinct from other
    // types.
    aRegistry.AddRecord<Pools::KilnPoolPreset::Item>("KilnPoolPreset.Item");
    aRegistry.AddAsset<Pools::KilnPoolPreset>("KilnPoolPreset");

    aRegistry.AddComponent<Fsm::KilnFsmState, Engine::Behaviour>("KilnFsmState");
    aRegistry.AddComponent<Fsm::KilnFsmAgent, Engine::Behaviour>("KilnFsmAgent");
    aRegistry.AddRecord<Fsm::KilnFsmPreset::StateItem>("KilnFsmPreset.StateItem");
    aRegistry.AddRecord<Fsm::KilnFsmPreset::TransitionItem>("KilnFsmPreset.TransitionItem");
    aRegistry.AddRecord<Fsm::KilnFsmPreset::PropItem>("KilnFsmPreset.PropItem");
    aRegistry.AddAsset<Fsm::KilnFsmPreset>("KilnFsmPreset");

    aRegistry.AddComponent<Scene::SceneLoader, Engine::Behaviour>("SceneLoader");

    aRegistry.AddComponent<Cameras::KilnCameraShake, Engine::Behaviour>("KilnCameraShake");
    aRegistry.AddAsset<Cameras::KilnCameraShakePreset>("KilnCameraShakePreset");
}

} // namespace Kiln
