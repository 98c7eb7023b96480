#pragma once

#include "gameplay/core/LoopInterfaces.h"
#include "gameplay/core/Singleton.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/areas/IStoredObject.h"

#include <cstdint>
#include <memory>

class IIDInstaller;
class PlayerSpotSaving;
class SaveManager;
class StorageObjectsSaving;

/// Holds the player's cash and sets up saving when the stage wakes: on waking it numbers
/// the stage's installable objects, gathers the saved ones into a registry, creates the
/// save manager over it and loads the saved game, so every stage object finds its saved
/// state applied before its own Start. The manager owns the identifier installer, the
/// registry and the save manager for as long as it lives; the save manager (which borrows
/// the registry and is registered with the stage loop's autosave) goes first.
class GameManager : public Singleton<GameManager>, public ICached, public IStoredObject {
public:
    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The player's cash. Writing a new value marks money for saving and shows it.
    [[nodiscard]] int32_t Money() const noexcept { return _money; }
    void SetMoney(int32_t aValue);

    /// True when Money changed since the money loader last saved it.
    [[nodiscard]] bool NeedSaveObject() const noexcept override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) noexcept override { _needSaveObject = aNeedSave; }

    void AddCached() override;
    void RemoveCached() override;

    /// Simultaneous tweens and sequences the stage needs; raised once before the first frame.
    static constexpr int TweenCapacity = 1000;
    static constexpr int SequenceCapacity = 250;

    static void Describe(Engine::TypeBuilder<GameManager>& aType) { aType.Field("_money", &GameManager::_money); }

private:
    /// The cash counter of the in-game display shows aValue.
    void ShowCash(int32_t aValue);
    /// Takes the in-game display and floating-label controllers from the Menu scenario.
    void FetchControllers();
    /// Numbers the stage's installable objects, gathers the saved ones, creates the save
    /// manager and loads the saved game.
    void SetUpSaving();

    // Declared in this order so that destruction takes the save manager first: it borrows
    // the registry.
    std::unique_ptr<IIDInstaller> _installer;
    std::unique_ptr<StorageObjectsSaving> _storageObjectsSaving;
    std::unique_ptr<SaveManager> _saveManager;
    std::unique_ptr<PlayerSpotSaving> _playerSpotSaving;
    int32_t _money = 0;
    bool _needSaveObject = false;
};
