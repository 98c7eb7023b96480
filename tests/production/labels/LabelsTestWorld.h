#pragma once

#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "framework/inject/KilnInject.h"
#include "framework/inject/KilnInjectContainer.h"
#include "gameplay/items/ItemTypes.h"
#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "production/labels/FlyingLabelsController.h"
#include "production/labels/LabelTypes.h"
#include "production/money/MoneyTypes.h"
#include "shell/ShellTypes.h"
#include "shell/core/Game.h"
#include "shell/core/Menu.h"
#include "shell/levels/LevelManager.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/ingame/InGameTypes.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace LabelsTest {

/// Headless frame length: one physics step per frame.
inline constexpr float kFrame = 0.02f;

/// Runs the Kiln engine every frame and physics step, as the shell's bootstrap does.
class KilnDriver final : public Engine::Behaviour {
public:
    void Update() override { Kiln::Core::KilnEngine::Execute(); }
    void FixedUpdate() override { Kiln::Core::KilnEngine::ExecuteFixed(); }
};

/// The shell around the stage: a UI root with its camera on a 1080 x 1920 screen
/// (1008 x 1792 UI units), the screen-size watcher and the Kiln driver, an injection
/// container with the shell's singletons (the Game component on an inactive object, so
/// it does not start the shell), a main camera, and a Menu that has created the in-game
/// and floating-label controllers in their start-up order from the real view templates.
class ShellStageWorld : public testing::Test {
protected:
    ShellStageWorld()
    {
        CacheCore::Clear();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        Brindle::RegisterShellTypes(registry);
        RegisterGameplayItemTypes(registry);
        RegisterProductionMoneyTypes(registry);
        RegisterProductionLabelTypes(registry);
        Brindle::RegisterInGameTypes(registry);
        Kiln::Core::KilnEngine::Shutdown();
        world.Service<Engine::EngineServices>();
        world.Service<Engine::UISystem>();

        Engine::GameObject& rootObject = Engine::GameObject::Create("UI Root");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();

        // Looks along +z at the plane z = 0 from 10 units away: 10 x 10 world units
        // (times the aspect in x) fill the screen.
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);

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
        labels = menu->Create<FlyingLabelsController>();
        labels->SetCamera(camera);
    }
    ~ShellStageWorld() override
    {
        Kiln::Core::KilnEngine::Shutdown();
        Kiln::Inject::KilnInject::SetInjector(nullptr);
        Engine::Screen::Reset();
        CacheCore::Clear();
    }

    void StepFrames(int aFrames) { world.RunFrames(aFrames, kFrame); }
    void RunSeconds(float aSeconds) { StepFrames(static_cast<int>(aSeconds / kFrame + 0.5f)); }

    Engine::ScopedLogCapture _quiet; ///< first in, last out
    Engine::World world;
    Engine::UIRoot* root = nullptr;
    Engine::Camera* camera = nullptr;
    Brindle::Game* game = nullptr;
    Brindle::LevelManager* levelManager = nullptr;
    Brindle::ResizeScreenHandler* resizeHandler = nullptr;
    Brindle::Menu* menu = nullptr;
    Brindle::InGameController* inGame = nullptr;
    FlyingLabelsController* labels = nullptr;
};

} // namespace LabelsTest
