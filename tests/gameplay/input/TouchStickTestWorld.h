#pragma once

#include "framework/core/KilnEngine.h"
#include "framework/inject/KilnInject.h"
#include "framework/inject/KilnInjectContainer.h"
#include "gameplay/input/GameplayInputTypes.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/core/Menu.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace TouchStickTest {

inline constexpr float kFrame = 0.02f;

/// Runs the Kiln engine once per frame, as the shell's bootstrap does.
class KilnDriver final : public Engine::Behaviour {
public:
    void Update() override { Kiln::Core::KilnEngine::Execute(); }
};

/// The touch stick as the game has it: a UI root with its camera on a 1080 x 1920 screen
/// (1008 x 1792 UI units), the bootstrap object with the screen-size watcher and the Kiln
/// driver, an injection container with both, and the stick's controller created by a Menu.
class TouchStickWorld : public testing::Test {
protected:
    TouchStickWorld()
    {
        Engine::Screen::SetResolution(1080, 1920);
        RegisterGameplayInputTypes(Engine::TypeRegistry::Instance());
        world.Service<Engine::EngineServices>();
        world.Service<Engine::Input>().SetSource(&script);
        Engine::GameObject& rootObject = Engine::GameObject::Create("UI Root");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();
        Engine::GameObject& game = Engine::GameObject::Create("Game");
        resizeHandler = &game.AddComponent<Brindle::ResizeScreenHandler>();
        game.AddComponent<KilnDriver>();

        auto container = std::make_shared<Kiln::Inject::KilnInjectContainer>();
        container->RegisterSingleton<Engine::UIRoot>(root);
        container->RegisterSingleton<Brindle::ResizeScreenHandler>(resizeHandler);
        Kiln::Inject::KilnInject::SetInjector(container);

        menu = Kiln::Core::KilnEngine::Add<Brindle::Menu>(0);
        stick = menu->Create<TouchStickController>();
        view = stick->View();
    }
    ~TouchStickWorld() override
    {
        Kiln::Core::KilnEngine::Shutdown();
        Kiln::Inject::KilnInject::SetInjector(nullptr);
        Engine::Screen::Reset();
    }

    /// The screen pixel of a UI point (origin at the screen centre).
    [[nodiscard]] Engine::Vector2 Pixel(Engine::Vector2 aUnits) const { return root->UIToScreen(aUnits); }
    [[nodiscard]] Engine::Vector3 BasePosition() const { return view->container->localPosition(); }
    [[nodiscard]] Engine::Vector3 KnobPosition() const { return view->sprStick->transform().localPosition(); }
    void RunSeconds(float aSeconds) { world.RunFrames(static_cast<int>(aSeconds / kFrame + 0.5f), kFrame); }
    /// Lets the view wake and the base settle at its resting place.
    void Settle() { RunSeconds(0.5f); }

    Engine::World world;
    Engine::ScriptedInput script;
    Engine::UIRoot* root = nullptr;
    Brindle::ResizeScreenHandler* resizeHandler = nullptr;
    Brindle::Menu* menu = nullptr;
    TouchStickController* stick = nullptr;
    TouchStickView* view = nullptr;
};

} // namespace TouchStickTest
