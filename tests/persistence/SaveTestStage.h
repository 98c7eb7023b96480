#pragma once

#include "contracts/CacheCore.h"
#include "contracts/IInstallableID.h"
#include "contracts/IStoredObject.h"
#include "contracts/IStoredUnlockableArea.h"
#include "gameplay/core/GameManager.h"
#include "persistence/IStoredTutorial.h"
#include "persistence/SaveManager.h"
#include "persistence/StorageObjectsSaving.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/areas/UnlockblesSettingID.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SaveTest {

/// A saved unlockable of kind TKind, as the stage's real ones behave: buying it sets its
/// flag; the loaders only store values in it.
template <typename TKind>
class Unlockable : public Engine::Behaviour, public IInstallableID, public IStoredObject, public TKind {
public:
    [[nodiscard]] int ID() const override { return _id; }
    void SetID(int aId) override { _id = aId; }
    [[nodiscard]] bool NeedSaveObject() const override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) override { _needSaveObject = aNeedSave; }
    [[nodiscard]] bool IsUnlocked() const override { return _isUnlocked; }
    void SetIsUnlocked(bool aIsUnlocked) override { _isUnlocked = aIsUnlocked; }

    void Unlock()
    {
        _isUnlocked = true;
        _needSaveObject = true;
    }

private:
    int _id = 100;
    bool _needSaveObject = false;
    bool _isUnlocked = false;
};

using Line = Unlockable<IStoredLine>;
using SimpleUnlockable = Unlockable<IStoredSimpleUnlockable>;
using PickupPoint = Unlockable<IStoredPickupPoint>;
using Assistant = Unlockable<IStoredAssistant>;
using BigDoors = Unlockable<IStoredBigDoors>;
using Doors = Unlockable<IStoredDoors>;

/// A pay point, with or without an advert offer.
class Area : public Engine::Behaviour, public IInstallableID, public IStoredObject, public IStoredUnlockableArea {
public:
    [[nodiscard]] int ID() const override { return _id; }
    void SetID(int aId) override { _id = aId; }
    [[nodiscard]] bool NeedSaveObject() const override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) override { _needSaveObject = aNeedSave; }
    [[nodiscard]] bool IsUnlocked() const override { return _isUnlocked; }
    void SetIsUnlocked(bool aIsUnlocked) override { _isUnlocked = aIsUnlocked; }
    [[nodiscard]] bool IsVisible() const override { return _isVisible; }
    void SetIsVisible(bool aIsVisible) override { _isVisible = aIsVisible; }
    [[nodiscard]] int DepositedMoney() const override { return _depositedMoney; }
    void SetDepositedMoney(int aMoney) override { _depositedMoney = aMoney; }
    [[nodiscard]] int Discount() const override { return _discount; }
    void SetDiscount(int aDiscount) override { _discount = aDiscount; }
    [[nodiscard]] bool HasRewardedUnlockedArea() const override { return hasOffer; }
    [[nodiscard]] bool IsRewardSuccess() const override { return isRewardSuccess; }
    void SetIsRewardSuccess(bool aIsRewardSuccess) override { isRewardSuccess = aIsRewardSuccess; }

    /// Pays aMoney into the area, as a deposit frame does.
    void Deposit(int aMoney)
    {
        _depositedMoney += aMoney;
        _needSaveObject = true;
    }
    void GrantReward(int aDiscount)
    {
        isRewardSuccess = true;
        _discount = aDiscount;
        _needSaveObject = true;
    }

    bool hasOffer = true;
    bool isRewardSuccess = false;

private:
    int _id = 100;
    bool _needSaveObject = false;
    bool _isUnlocked = true;
    bool _isVisible = true;
    int _depositedMoney = 0;
    int _discount = 0;
};

class Tutorial : public Engine::Behaviour, public IStoredObject, public IStoredTutorial {
public:
    [[nodiscard]] bool NeedSaveObject() const override { return _needSaveObject; }
    void SetNeedSaveObject(bool aNeedSave) override { _needSaveObject = aNeedSave; }
    [[nodiscard]] int LastPassedCheckpointID() const override { return _lastPassedCheckpointId; }
    void SetLastPassedCheckpointID(int aCheckpointId) override { _lastPassedCheckpointId = aCheckpointId; }

    void Pass(int aCheckpointId)
    {
        _lastPassedCheckpointId = aCheckpointId;
        _needSaveObject = true;
    }

private:
    int _lastPassedCheckpointId = 7; ///< not 0, so that a load that sets it shows
    bool _needSaveObject = false;
};

/// One run of the game over the process's store: a world with the engine's services, a
/// game manager, and a stage of every saved kind, in this hierarchy order:
///
///     Stage
///       AreaMill        Area (offer)        id 0, unlocked, visible
///       LineWheat       Line                id 1, unlocked
///       LineBread       Line                id 2, locked
///       Fence           SimpleUnlockable    id 3
///       Counter         PickupPoint         id 4
///       Porter          Assistant           id 5
///       Gate            BigDoors            id 6
///       AreaBakery      Area (no offer)     id 7, locked, hidden
///       Passage         Doors               id 8
///       Tutorial        Tutorial
///       Storage (inactive)
///         LineHidden    Line                never numbered, never saved
///
/// Start() numbers the stage, fills the registry and loads through a save manager, as the
/// game manager does when the stage wakes.
class GameRun {
public:
    GameRun()
    {
        _world = std::make_unique<Engine::World>();
        _world->Service<Engine::EngineServices>();
        // The manager wakes before the stage exists, so its own set-up finds nothing.
        gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        stage = &Engine::GameObject::Create("Stage");
        areaMill = &Add<Area>("AreaMill");
        lineWheat = &Add<Line>("LineWheat");
        lineWheat->SetIsUnlocked(true);
        lineBread = &Add<Line>("LineBread");
        fence = &Add<SimpleUnlockable>("Fence");
        counter = &Add<PickupPoint>("Counter");
        porter = &Add<Assistant>("Porter");
        gate = &Add<BigDoors>("Gate");
        areaBakery = &Add<Area>("AreaBakery");
        areaBakery->hasOffer = false;
        areaBakery->SetIsUnlocked(false);
        areaBakery->SetIsVisible(false);
        passage = &Add<Doors>("Passage");
        tutorial = &Add<Tutorial>("Tutorial");
        Engine::GameObject& storage = Engine::GameObject::Create("Storage", stage->transform());
        storage.SetActive(false);
        lineHidden = &Engine::GameObject::Create("LineHidden", storage.transform()).AddComponent<Line>();
    }

    ~GameRun()
    {
        saveManager.reset();
        registry.reset();
        _world.reset();
        CacheCore::Clear();
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    template <typename T>
    T& Add(const std::string& aName)
    {
        return Engine::GameObject::Create(aName, stage->transform()).AddComponent<T>();
    }

    void Start(const std::string& aVersion = "1.0.0")
    {
        UnlockblesSettingID installer;
        installer.Install();
        registry = std::make_unique<StorageObjectsSaving>();
        registry->Install();
        saveManager = std::make_unique<SaveManager>(*registry, aVersion);
        saveManager->LoadMainData();
    }

    /// One autosave.
    void Save() { saveManager->SaveMainData(); }

    [[nodiscard]] Engine::World& World() noexcept { return *_world; }

    /// Every line the run logs (set-up and save timings, errors) unless a later capture
    /// of the test takes them.
    Engine::ScopedLogCapture log;

    GameManager* gameManager = nullptr;
    Engine::GameObject* stage = nullptr;
    Area* areaMill = nullptr;
    Line* lineWheat = nullptr;
    Line* lineBread = nullptr;
    SimpleUnlockable* fence = nullptr;
    PickupPoint* counter = nullptr;
    Assistant* porter = nullptr;
    BigDoors* gate = nullptr;
    Area* areaBakery = nullptr;
    Doors* passage = nullptr;
    Tutorial* tutorial = nullptr;
    Line* lineHidden = nullptr;
    std::unique_ptr<StorageObjectsSaving> registry;
    std::unique_ptr<SaveManager> saveManager;

private:
    std::unique_ptr<Engine::World> _world;
};

/// Starts every test from an empty store in memory and leaves one behind.
class StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::PlayerPrefs::Close();
        CacheCore::Clear();
    }
    void TearDown() override
    {
        Engine::PlayerPrefs::Close();
        CacheCore::Clear();
    }
};

} // namespace SaveTest
