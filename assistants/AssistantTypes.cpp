/*
 * Enters the assistant components into the engine's type registry, each under a name string and
 * with its base type. The Assistant itself builds on Interactor; the movement, manager and finder
 * components build on the engine's Behaviour.
 */
#include "assistants/AssistantTypes.h"

#include "assistants/Assistant.h"
#include "assistants/AssistantManager.h"
#include "assistants/AssistantMovement.h"
#include "assistants/DefaultAssistant.h"
#include "assistants/ModifiedLoader.h"
#include "assistants/ModifiedPorterEgg.h"
#include "assistants/ModifiedPorterMilk.h"
#include "assistants/ModifiedPorterPizza.h"
#include "assistants/ModifiedPorterTomato.h"
#include "assistants/ModifiedPorterWheat.h"
#include "platform/scene/TypeRegistry.h"

void RegisterAssistantTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Assistant, Interactor>("Assistant");
    aRegistry.AddComponent<AssistantMovement, Engine::Behaviour>("AssistantMovement");
    aRegistry.AddComponent<AssistantManager, Engine::Behaviour>("AssistantManager");
    // The finders name Engine::Behaviour as their base even where they derive from it through the
    // ModifiedFinder template; neither that template nor IAssistantExtention is entered here, so a
    // finder's states and interface stay unknown to these registrations.
    aRegistry.AddComponent<DefaultAssistant, Engine::Behaviour>("DefaultAssistant");
    aRegistry.AddComponent<ModifiedLoader, Engine::Behaviour>("ModifiedLoader");
    aRegistry.AddComponent<ModifiedPorterEgg, Engine::Behaviour>("ModifiedPorterEgg");
    aRegistry.AddComponent<ModifiedPorterMilk, Engine::Behaviour>("ModifiedPorterMilk");
    aRegistry.AddComponent<ModifiedPorterPizza, Engine::Behaviour>("ModifiedPorterPizza");
    aRegistry.AddComponent<ModifiedPorterTomato, Engine::Behaviour>("ModifiedPorterTomato");
    aRegistry.AddComponent<ModifiedPorterWheat, Engine::Behaviour>("ModifiedPorterWheat");
}
