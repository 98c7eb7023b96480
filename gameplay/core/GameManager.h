#pragma once

#include "contracts/IStoredObject.h"
#include "contracts/LoopInterfaces.h"
#include "contracts/Singleton.h"
#include "gameplay/core/GameSetUp.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>
#include <memory>

/// Holds the player's cash and sets the game up when the stage wakes: on waking it runs the
/// game's set-up (see GameSetUp: the game numbers the stage's installable objects, gathers
/// the saved ones, creates the save manager and loads the saved game), so every stage
/// object finds its saved state applied before its own Start. The manager owns the set-up
/// and what it made for as long as it lives.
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

    /// What makes the game's set-up when a manager wakes; set once at start by the game's
    /// type registration. Without one a manager sets nothing up (a stage run without saving).
    static void SetSetUpFactory(GameSetUpFactory aFactory) noexcept;

    /// Simultaneous tweens and sequences the stage needs; raised once before the first frame.
    static constexpr int TweenCapacity = 1000;
    static constexpr int SequenceCapacity = 250;

    static void Describe(Engine::TypeBuilder<GameManager>& aType) { aType.Field("_money", &GameManager::_money); }

private:
    /// The cash counter of the in-game display shows aValue.
    void ShowCash(int32_t aValue);

    std::unique_ptr<GameSetUp> _setUp;
    int32_t _money = 0;
    bool _needSaveObject = false;
};
