/*
 * Adds the manager and the checkpoint to the registry under their string names, each paired with
 * Engine::Behaviour.
 */
#include "tutorial/TutorialTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "tutorial/TutorialCheckpoint.h"
#include "tutorial/TutorialManager.h"

void RegisterTutorialTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<TutorialManager, Engine::Behaviour>("TutorialManager");
    aRegistry.AddComponent<TutorialCheckpoint, Engine::Behaviour>("TutorialCheckpoint");
}
