/*
 * Builds and tears down what one run of the game needs: registered types, a world with its
 * services, and the saved game. Types are registered before the world is made, and the store is
 * handled by static calls, apart from the host's lifetime.
 */
#include "app/GameHost.h"

#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "persistence/SaveManager.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "wiring/GameTypes.h"

GameHost::GameHost()
{
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    _world = std::make_unique<Engine::World>();
    _world->Service<Engine::EngineServices>();
    _world->Service<Engine::UISystem>();
}

GameHost::~GameHost()
{
    // The stage's registries and the framework outlive a world unless cleared, and the
    // next host in this process starts from nothing.
    _world.reset();
    Kiln::Core::KilnEngine::Shutdown();
    CacheCore::Clear();
}

bool GameHost::OpenStore(const std::filesystem::path& aStore)
{
    Engine::PlayerPrefs::Close();
    return aStore.empty() || Engine::PlayerPrefs::Open(aStore);
}

bool GameHost::LoadBootstrap() { return _world->Service<Engine::SceneManager>().LoadScene("Bootstrap") != nullptr; }

bool GameHost::SaveAndCloseStore()
{
    SaveManager::SaveOnExit();
    // Must be read before Close. A store that isn't open counts as written, since it has no file
    // for the changes to reach.
    const bool isWritten = !Engine::PlayerPrefs::Main().HasPendingChanges() || !Engine::PlayerPrefs::Main().IsOpen();
    Engine::PlayerPrefs::Close();
    return isWritten;
}
