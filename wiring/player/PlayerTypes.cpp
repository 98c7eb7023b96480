/*
 * Makes the player's components known to the type registry, each under its class name and with the
 * base type it extends.
 */
#include "wiring/player/PlayerTypes.h"

#include "gameplay/inventory/Interactor.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "wiring/player/LookAtCamera.h"
#include "wiring/player/MoneyMagnet.h"
#include "wiring/player/PlayerComponentRepository.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"

void RegisterGameplayPlayerTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<PlayerMovement, Engine::Behaviour>("PlayerMovement");
    // Names Interactor as its base where the others name Engine::Behaviour, so Interactor has to
    // be in the registry before this call.
    aRegistry.AddComponent<PlayerInteractor, Interactor>("PlayerInteractor");
    aRegistry.AddComponent<PlayerComponentRepository, Engine::Behaviour>("PlayerComponentRepository");
    aRegistry.AddComponent<MoneyMagnet, Engine::Behaviour>("MoneyMagnet");
    aRegistry.AddComponent<LookAtCamera, Engine::Behaviour>("LookAtCamera");
}
