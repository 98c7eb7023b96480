#include "gameplay/core/GameManager.h"

#include "gameplay/core/CacheCore.h"
#include "platform/tween/TweenManager.h"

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

void GameManager::ShowCash(int32_t) {}

void GameManager::FetchControllers() {}

void GameManager::SetUpSaving() {}
