/*
 * Registers the player's components after first calling the registration of the item types they
 * build on.
 */
#include "gameplay/player/PlayerTypes.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/ItemTypes.h"
#include "gameplay/player/LookAtCamera.h"
#include "gameplay/player/MoneyMagnet.h"
#include "gameplay/player/PlayerComponentRepository.h"
#include "gameplay/player/PlayerInteractor.h"
#include "gameplay/player/PlayerMovement.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGameplayPlayerTypes(Engine::TypeRegistry& aRegistry)
{
    // The interactor's base and the inventories it refers to.
    RegisterGameplayItemTypes(aRegistry);

    aRegistry.AddComponent<PlayerMovement, Engine::Behaviour>("PlayerMovement");
    // The base named here is Interactor, not Behaviour, and RegisterGameplayItemTypes above has
    // already entered it. Moving that call below this line would register the derived type before
    // its base.
    aRegistry.AddComponent<PlayerInteractor, Interactor>("PlayerInteractor");
    aRegistry.AddComponent<PlayerComponentRepository, Engine::Behaviour>("PlayerComponentRepository");
    aRegistry.AddComponent<MoneyMagnet, Engine::Behaviour>("MoneyMagnet");
    aRegistry.AddComponent<LookAtCamera, Engine::Behaviour>("LookAtCamera");
}
