#pragma once

#include "gameplay/core/LoopInterfaces.h"
#include "gameplay/core/Singleton.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>

/// Holds the player's cash and sets up saving when the stage wakes.
///
/// The later set-up steps (identifiers of the stage's installable objects, the registry of
/// saved objects, the save manager and its load) and the cash display are reached through
/// the named steps below, which their subsystems fill in.
class GameManager : public Singleton<GameManager>, public ICached {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The player's cash. Writing a new value marks money for saving and shows it.
    [[nodiscard]] int32_t Money() const noexcept { return _money; }
    void SetMoney(int32_t aValue);

    /// True when Money changed since the money loader last saved it.
    [[nodiscard]] bool NeedSaveObject() const noexcept { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) noexcept { _needSaveObject = aNeedSave; }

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

    int32_t _money = 0;
    bool _needSaveObject = false;
};
