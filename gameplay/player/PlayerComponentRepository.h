#pragma once

#include "gameplay/core/Singleton.h"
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
class PlayerComponentRepository : public Singleton<PlayerComponentRepository> {
public:
    /// Finds the player's movement and interactor and takes the touch stick from the Menu.
    void Awake() override;

    /// The interactor, then the movement, then the stick reset.
    void EnableComponents();
    /// The interactor, then the movement, then the stick reset.
    void DisableComponents();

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
