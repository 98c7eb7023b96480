#pragma once

#include "contracts/Singleton.h"
#include "monetization/pacing/IPlayerControls.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

class PlayerInteractor;
class PlayerMovement;
class TouchStickController;

namespace Engine {
class GameObject;
}

/// Switches the player's movement and interaction off and on together (cut-scenes,
/// adverts). Each switch also resets the touch stick, so a held finger steers nothing
/// afterwards. Without a player object its references stay empty and switching only
/// resets the stick.
/// It is also what the advert pacing switches (registered while it lives).
class PlayerComponentRepository : public Singleton<PlayerComponentRepository>, public Brindle::IPlayerControls {
public:
    /// Finds the player's movement and interactor and takes the touch stick from the Menu.
    void Awake() override;
    void OnDestroy() override;

    /// The interactor, then the movement, then the stick reset.
    void EnableComponents() override;
    /// The interactor, then the movement, then the stick reset.
    void DisableComponents() override;
    /// Nothing: the stage has no tutorial yet, so the timed interstitial waits.
    [[nodiscard]] std::optional<int> LastPassedCheckpoint() const override { return std::nullopt; }

    [[nodiscard]] PlayerMovement* GetPlayerMovement() const noexcept { return _playerMovement.Get(); }
    [[nodiscard]] PlayerInteractor* GetPlayerInteractor() const noexcept { return _playerInteractor.Get(); }

    static void Describe(Engine::TypeBuilder<PlayerComponentRepository>& aType);

private:
    void ResetStick();

    Engine::GameObject* _player = nullptr; ///< the player's object
    Engine::Handle<PlayerMovement> _playerMovement;
    Engine::Handle<PlayerInteractor> _playerInteractor;
    TouchStickController* _stickController = nullptr;
};
