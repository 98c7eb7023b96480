/*
 * Finds the player's two switchable parts once, in Awake, and switches them together for the
 * advert caller and for PlayerSwitch, which the tutorial's camera swing uses. The parts are held
 * by handles, so one destroyed in the meantime is skipped.
 */
#include "wiring/player/PlayerComponentRepository.h"

#include "contracts/PlayerSwitch.h"

#include "gameplay/input/TouchStickController.h"
#include "monetization/pacing/AdInterstitialCaller.h"
#include "platform/core/GameObject.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"
#include "wiring/player/StickLookup.h"

void PlayerComponentRepository::Awake()
{
    Singleton<PlayerComponentRepository>::Awake();
    if (IsDuplicate())
        return;
    if (_player != nullptr) {
        _playerMovement = Engine::Handle<PlayerMovement>(_player->GetComponent<PlayerMovement>());
        _playerInteractor = Engine::Handle<PlayerInteractor>(_player->GetComponent<PlayerInteractor>());
    }
    _stickController = PlayerStick::FromMenu("PlayerComponentRepository");
    // Registered last, once the parts are found, so a switch arriving at once already reaches
    // them.
    Brindle::AdInterstitialCaller::SetPlayerControls(this);
    PlayerSwitch::Register(this);
}

void PlayerComponentRepository::OnDestroy()
{
    // A duplicate registered nothing, and clearing the advert controls here would take them from
    // the instance still in use.
    if (IsDuplicate())
        return;
    Brindle::AdInterstitialCaller::SetPlayerControls(nullptr);
    PlayerSwitch::Unregister(this);
}

void PlayerComponentRepository::EnableComponents()
{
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
    // Without a stick there is nothing to reset, and switching the two parts still works.
    if (_stickController != nullptr)
        _stickController->Reset();
}
