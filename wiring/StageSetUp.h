#pragma once

#include "gameplay/core/GameSetUp.h"

#include <memory>

class IIDInstaller;
class PlayerSpotSaving;
class SaveManager;
class StorageObjectsSaving;

/// The stage's set-up as its game manager wakes: the floating labels get the main camera,
/// the stage's installable objects are numbered, the saved ones gathered into a registry,
/// the save manager made over it and the saved game loaded, then where the player was left.
/// Owns the identifier installer, the registry and the save manager; the save manager
/// (which borrows the registry and is registered with the stage loop's autosave) goes first.
class StageSetUp final : public GameSetUp {
public:
    StageSetUp();
    ~StageSetUp() override;

    /// The factory GameManager runs as it wakes.
    [[nodiscard]] static std::unique_ptr<GameSetUp> Make(GameManager& aManager);

private:
    /// Hands the floating-label controller of the Menu the main camera.
    static void FetchControllers();
    /// Numbers the stage's installable objects, gathers the saved ones, creates the save
    /// manager and loads the saved game.
    void SetUpSaving();

    // Declared in this order so that destruction takes the save manager first: it borrows
    // the registry.
    std::unique_ptr<IIDInstaller> _installer;
    std::unique_ptr<StorageObjectsSaving> _storageObjectsSaving;
    std::unique_ptr<SaveManager> _saveManager;
    std::unique_ptr<PlayerSpotSaving> _playerSpotSaving;
};
