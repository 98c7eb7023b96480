#pragma once

#include "framework/core/KilnEngine.h"
#include "framework/inject/KilnInject.h"
#include "framework/inject/KilnInjectContainer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "shell/ShellTypes.h"
#include "shell/core/Game.h"
#include "shell/core/Menu.h"
#include "shell/levels/LevelManager.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/ingame/InGameTypes.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace InGameTest {

/// Headless frame length, seconds.
inline constexpr float kFrame = 0.05f;

/// Runs the Kiln engine once per frame, as the shell's bootstrap does.
class KilnDriver final : public Engine::Behaviour {
public:
    void Update() override { Kiln::Core::KilnEngine::Execute(); }
};

/// The in-game display as the shell has it: a UI root with its camera on a 1080 x 1920
/// screen (1008 x 1792 UI units), the screen-size watcher, an injection container with
/// the shell's singletons (the Game component on an inactive object, so it does not start
/// the shell), and the InGameController created by a Menu from the real view template.
class InGameWorld : public testing::Test {
protected:
    InGameWorld()
    {
        Engine::Screen::SetResolution(1080, 1920);
        Brindle::RegisterShellTypes(Engine::TypeRegistry::Instance());
        Brindle::RegisterInGameTypes(Engine::TypeRegistry::Instance());
        Kiln::Core::KilnEngine::Shutdown();
        world.Service<Engine::EngineServices>();
        world.Service<Engine::UISystem>();
        world.Service<Engine::Input>().SetSource(&script);

        Engine::GameObject& rootObject = Engine::GameObject::Create("UI Root");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();

        Engine::GameObject& gameObject = Engine::GameObject::Create("Game");
        gameObject.SetActive(false);
        game = &gameObject.AddComponent<Brindle::Game>();
        game->SetUiRoot(root);
        levelManager = &gameObject.AddComponent<Brindle::LevelManager>();

        Engine::GameObject& screen = Engine::GameObject::Create("Screen");
        resizeHandler = &screen.AddComponent<Brindle::ResizeScreenHandler>();
        screen.AddComponent<KilnDriver>();

        auto container = std::make_shared<Kiln::Inject::KilnInjectContainer>();
        container->RegisterSingleton<Brindle::Game>(game);
        container->RegisterSingleton<Engine::UIRoot>(root);
        container->RegisterSingleton<Brindle::LevelManager>(levelManager);
        container->RegisterSingleton<Brindle::ResizeScreenHandler>(resizeHandler);
        Kiln::Inject::KilnInject::SetInjector(container);

        menu = Kiln::Core::KilnEngine::Add<Brindle::Menu>(0);
        inGame = menu->Create<Brindle::InGameController>();
        view = inGame->View();
    }
    ~InGameWorld() override
    {
        Kiln::Core::KilnEngine::Shutdown();
        Kiln::Inject::KilnInject::SetInjector(nullptr);
        Engine::Screen::Reset();
    }

    void StepFrames(int aFrames) { world.RunFrames(aFrames, kFrame); }
    void RunSeconds(float aSeconds) { StepFrames(static_cast<int>(aSeconds / kFrame + 0.5f)); }

    Engine::ScopedLogCapture _quiet; ///< first in, last out
    Engine::World world;
    Engine::ScriptedInput script;
    Engine::UIRoot* root = nullptr;
    Brindle::Game* game = nullptr;
    Brindle::LevelManager* levelManager = nullptr;
    Brindle::ResizeScreenHandler* resizeHandler = nullptr;
    Brindle::Menu* menu = nullptr;
    Brindle::InGameController* inGame = nullptr;
    Brindle::InGameView* view = nullptr;
};

} // namespace InGameTest
