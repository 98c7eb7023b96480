#include "wiring/StageSetUp.h"

#include "persistence/SaveManager.h"
#include "persistence/StorageObjectsSaving.h"
#include "platform/camera/Camera.h"
#include "production/labels/FlyingLabelsController.h"
#include "progression/areas/UnlockblesSettingID.h"
#include "shell/core/Menu.h"
#include "wiring/player/PlayerSpotSaving.h"

// Out of line: the owned set-up objects are complete types only here.
StageSetUp::StageSetUp() = default;
StageSetUp::~StageSetUp() = default;

std::unique_ptr<GameSetUp> StageSetUp::Make(GameManager& /*aManager*/)
{
    auto setUp = std::make_unique<StageSetUp>();
    FetchControllers();
    setUp->SetUpSaving();
    return setUp;
}

void StageSetUp::FetchControllers()
{
    // The in-game controller is looked up by the manager on each change of cash; a stage
    // run without the shell's Menu simply shows no cash counter and no labels.
    if (auto* labels = Brindle::Menu::Find<FlyingLabelsController>())
        labels->SetCamera(Engine::Camera::main());
}

void StageSetUp::SetUpSaving()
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
