#include "gameplay/core/GameManager.h"

#include "contracts/CacheCore.h"
#include "platform/tween/TweenManager.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"

namespace {

GameSetUpFactory gSetUpFactory = nullptr;

} // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::SetSetUpFactory(GameSetUpFactory aFactory) noexcept { gSetUpFactory = aFactory; }

void GameManager::Awake()
{
    Singleton<GameManager>::Awake();
    if (IsDuplicate())
        return;
    if (gSetUpFactory != nullptr)
        _setUp = gSetUpFactory(*this);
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
    if (auto* inGame = Brindle::Menu::Find<Brindle::InGameController>())
        inGame->SetCashValue(aValue);
}

