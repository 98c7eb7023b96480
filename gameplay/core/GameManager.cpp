#include "gameplay/core/GameManager.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/core/CacheCore.h"
#include "gameplay/player/PlayerSpotSaving.h"
#include "persistence/SaveManager.h"
#include "persistence/StorageObjectsSaving.h"
#include "platform/camera/Camera.h"
#include "platform/tween/TweenManager.h"
#include "production/labels/FlyingLabelsController.h"
#include "progression/areas/UnlockblesSettingID.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"

namespace {

/// The Menu's controller of type T, or nullptr (also without a Menu).
template <typename T>
T* MenuController()
{
    auto* menu = Kiln::Core::KilnEngine::Get<Brindle::Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

} // namespace

// Out of line: the owned set-up objects are complete types only here.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake()
{
    Singleton<GameManager>::Awake();
    if (IsDuplicate())
        return;
    FetchControllers();
    SetUpSaving();
}

void GameManager::Start() { Engine::TweenManager::SetCapacity(TweenCapacity, SequenceCapacity); }

void GameManager::OnDestroy()
{
    if (Instance() == this)
        RemoveCached();
}

void GameManager::SetMoney(int32_t aValue)
{
    if (aValue == _money)
        return;
    _money = aValue;
    _needSaveObject = true;
    ShowCash(aValue);
}

void GameManager::AddCached() { CacheCore::AddCached(this); }

void GameManager::RemoveCached() { CacheCore::RemoveCached(this); }

void GameManager::ShowCash(int32_t aValue)
{
    // Looked up on each change rather than kept: the Menu (and its controllers) may be
    // replaced with the Kiln root, and a kept pointer would then dangle.
    if (auto* inGame = MenuController<Brindle::InGameController>())
        inGame->SetCashValue(aValue);
}

void GameManager::FetchControllers()
{
    // The in-game controller is looked up by ShowCash on each change (see there); a stage
    // run without the shell's Menu simply shows no cash counter and no labels.
    if (auto* labels = MenuController<FlyingLabelsController>())
        labels->SetCamera(Engine::Camera::main());
}

void GameManager::SetUpSaving()
{
    _installer = std::make_unique<UnlockblesSettingID>();
    _installer->Install();
    _storageObjectsSaving = std::make_unique<StorageObjectsSaving>();
    // Without a "Stage" (logged by the registry) there is nothing to load into or save.
    if (!_storageObjectsSaving->Install())
        return;
    _saveManager = std::make_unique<SaveManager>(*_storageObjectsSaving);
    _saveManager->LoadMainData();
    // Beside the records, not in them: where the player was left.
    _playerSpotSaving = std::make_unique<PlayerSpotSaving>();
    _playerSpotSaving->LoadMainData();
}
