/*
 * Carries the player's money between GameManager and one integer in the store. Load either sets
 * the stored amount or falls back to the first installation, and Save writes only while
 * GameManager's flag is set.
 */
#include "persistence/MoneySaveLoader.h"

#include "contracts/StoredText.h"
#include "gameplay/core/GameManager.h"
#include "persistence/SaveLimits.h"
#include "platform/store/PlayerPrefs.h"

#include <utility>

MoneySaveLoader::MoneySaveLoader(GameManager* aGameManager, std::string aKey) : _gameManager(aGameManager), _key(std::move(aKey)) {}

void MoneySaveLoader::Save()
{
    if (_gameManager == nullptr || !_gameManager->NeedSaveObject())
        return;
    Engine::PlayerPrefs::SetInt(_key, _gameManager->Money());
    _gameManager->SetNeedSaveObject(false);
}

void MoneySaveLoader::Load()
{
    if (_gameManager == nullptr)
        return;
    int stored = 0;
    if (!StoredText::ReadInteger(_key, stored, 0, SaveLimits::kMaxMoney)) {
        FirstInstallation();
        return;
    }
    _gameManager->SetMoney(stored);
}

void MoneySaveLoader::FirstInstallation()
{
    if (_gameManager == nullptr)
        return;
    // Adds to the scene's amount instead of replacing it: a scene that gives 50 starts the player
    // with 150.
    _gameManager->SetMoney(_gameManager->Money() + kStartMoney);
}
