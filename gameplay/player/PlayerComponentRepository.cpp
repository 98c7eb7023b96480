/*
 * Looks up the player's movement and interactor once in Awake, then switches the two together and
 * resets the touch stick after each switch. Awake also hands this object to the interstitial
 * caller as its player controls, and OnDestroy withdraws it.
 */
#include "gameplay/player/PlayerComponentRepository.h"

#include "gameplay/input/TouchStickController.h"
#include "gameplay/player/PlayerInteractor.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/StickLookup.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "platform/core/GameObject.h"

void PlayerComponentRepository::Awake()
{
    Singleton<PlayerComponentRepository>::Awake();
    // A duplicate must stop here, or it would offer itself to the advert caller in place of the
    // first instance.
    if (IsDuplicate())
        return;
    if (_player != nullptr) {
        _playerMovement = Engine::Handle<PlayerMovement>(_player->GetComponent<PlayerMovement>());
        _playerInteractor = Engine::Handle<PlayerInteractor>(_player->GetComponent<PlayerInteractor>());
    }
    _stickController = PlayerStick::FromMenu("PlayerComponentRepository");
    Brindle::AdInterstitialCaller::SetPlayerControls(this);
}

void PlayerComponentRepository::OnDestroy()
{
    // Only the instance that registered itself clears the link, so the end of a duplicate leaves
    // the real one connected.
    if (!IsDuplicate())
        Brindle::AdInterstitialCaller::SetPlayerControls(nullptr);
}

void PlayerComponentRepository::EnableComponents()
{
    // Either handle may be empty, so each part is checked on its own and the stick is reset in any
    // case.
    if (ISwitchable* interactor = _playerInteractor.Get())
        interactor->Enable();
    if (ISwitchable* movement = _playerMovement.Get())
        movement->Enable();
    ResetStick();
}

void PlayerComponentRepository::DisableComponents()
{
    if (ISwitchable* interactor = _playerInteractor.Get())
        interactor->Disable();
    if (ISwitchable* movement = _playerMovement.Get())
        movement->Disable();
    ResetStick();
}

void PlayerComponentRepository::Describe(Engine::TypeBuilder<PlayerComponentRepository>& aType)
{
    aType.Field("_player", &PlayerComponentRepository::_player)
        .Method("EnableComponents", &PlayerComponentRepository::EnableComponents)
        .Method("DisableComponents", &PlayerComponentRepository::DisableComponents);
}

void PlayerComponentRepository::ResetStick()
{
    if (_stickController != nullptr)
        _stickController->Reset();
}
