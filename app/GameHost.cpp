#include "app/GameHost.h"

#include "gameplay/GameTypes.h"
#include "persistence/SaveManager.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISystem.h"

GameHost::GameHost()
{
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    _world = std::make_unique<Engine::World>();
    _world->Service<Engine::EngineServices>();
    _world->Service<Engine::UISystem>();
}

GameHost::~GameHost() = default;

bool GameHost::OpenStore(const std::filesystem::path& aStore)
{
    Engine::PlayerPrefs::Close();
    return aStore.empty() || Engine::PlayerPrefs::Open(aStore);
}

bool GameHost::LoadBootstrap() { return _world->Service<Engine::SceneManager>().LoadScene("Bootstrap") != nullptr; }

void GameHost::SaveAndCloseStore()
{
    SaveManager::SaveOnExit();
    Engine::PlayerPrefs::Close();
}
