#pragma once

#include "gameplay/items/ItemWorldFixture.h"

#include "framework/core/KilnEngine.h"
#include "framework/inject/KilnInject.h"
#include "framework/inject/KilnInjectContainer.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/input/GameplayInputTypes.h"
#include "gameplay/input/TouchStickController.h"
#include "gameplay/input/TouchStickView.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "progression/widgets/UI_ActionBar.h"
#include "progression/widgets/WidgetTypes.h"
#include "shell/core/Menu.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"
#include "wiring/player/PlayerTypes.h"

#include <memory>
#include <string>

namespace PlayerWorld {

using ItemWorld::Frame;

/// Runs the Kiln engine once per frame, as the shell's bootstrap does.
class KilnDriver final : public Engine::Behaviour {
public:
    void Update() override { Kiln::Core::KilnEngine::Execute(); }
};

/// The item world with what the player needs around it: the Menu with the touch stick on a
/// 1080 x 1920 screen (steered by scripted touches through the UI dispatch), the action
/// bar from its template and an empty "Stage". Players are instanced from their template.
class PlayerWorldTest : public ItemWorld::ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        RegisterGameplayPlayerTypes(registry);
        RegisterProgressionWidgetTypes(registry);
        RegisterGameplayInputTypes(registry);
        world.Service<Engine::Input>().SetSource(&script);

        Engine::GameObject& rootObject = Engine::GameObject::Create("UI Root");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();
        Engine::GameObject& game = Engine::GameObject::Create("Game");
        auto& resizeHandler = game.AddComponent<Brindle::ResizeScreenHandler>();
        game.AddComponent<KilnDriver>();
        auto container = std::make_shared<Kiln::Inject::KilnInjectContainer>();
        container->RegisterSingleton<Engine::UIRoot>(root);
        container->RegisterSingleton<Brindle::ResizeScreenHandler>(&resizeHandler);
        Kiln::Inject::KilnInject::SetInjector(container);
        menu = Kiln::Core::KilnEngine::Add<Brindle::Menu>(0);
        stick = menu->Create<TouchStickController>();

        Engine::GameObject* barTemplate = Engine::Resources::LoadTemplate("UI/ActionBar/ActionBar");
        ASSERT_NE(barTemplate, nullptr);
        bar = Engine::Instantiate(*barTemplate).GetComponent<UI_ActionBar>();
        stage = &Engine::GameObject::Create("Stage");
    }
    void TearDown() override
    {
        Kiln::Core::KilnEngine::Shutdown();
        Kiln::Inject::KilnInject::SetInjector(nullptr);
        Engine::Screen::Reset();
        ItemWorldTest::TearDown();
    }

    /// The player from its template under "Stage", with overrides in the asset format.
    Engine::GameObject& SpawnPlayer(Engine::Vector3 aPosition = {}, const std::string& aOverrides = "{}")
    {
        Engine::GameObject& player = FromJson(R"({"name": "Player", "template": "Player/Player", "overrides": )" + aOverrides + "}");
        player.transform().SetParent(&stage->transform());
        player.transform().SetPosition(aPosition);
        movement = player.GetComponent<PlayerMovement>();
        interactor = player.GetComponent<PlayerInteractor>();
        animator = player.GetComponent<Engine::Animator>();
        return player;
    }
    /// A stage object instanced from a template under "Stage".
    Engine::GameObject& Place(const std::string& aTemplate, Engine::Vector3 aPosition, const std::string& aOverrides = "{}")
    {
        Engine::GameObject& object =
            FromJson(R"({"name": "Placed", "template": ")" + aTemplate + R"(", "overrides": )" + aOverrides + "}");
        object.transform().SetParent(&stage->transform());
        object.transform().SetPosition(aPosition);
        return object;
    }
    /// Starts the stage loop: it registers the player's movement and the growing sources.
    /// Also lets the stick's view wake and settle at its resting place.
    void StartLoop()
    {
        loop = &Engine::GameObject::Create("Loop");
        loop->AddComponent<CacheCoreInstaller>();
        RunSeconds(0.3f);
    }
    /// Takes the stage's contents and the loop away, for the next case of a table.
    void ClearStage()
    {
        script.Release(0, Pixel(kPress));
        world.Step(Frame);
        CacheCore::Clear();
        for (int i = stage->transform().childCount() - 1; i >= 0; --i)
            Engine::GameObject::Destroy(&stage->transform().GetChild(i).gameObject());
        if (loop != nullptr)
            Engine::GameObject::Destroy(loop);
        loop = nullptr;
        world.Step(Frame);
    }

    /// Puts a finger on the stick and drags it by aDeflection (stick units: 1 is the full
    /// radius); the direction is live two frames later.
    void Steer(Engine::Vector2 aDeflection)
    {
        const float radius = stick->View()->radius;
        script.Press(0, Pixel(kPress)).Wait(1).Move(0, Pixel(kPress + aDeflection * radius));
        world.RunFrames(2, Frame);
    }
    void ReleaseStick() { script.Release(0, Pixel(kPress)); }

    [[nodiscard]] Engine::Vector3 PlayerPosition() const { return movement->transform().position(); }
    [[nodiscard]] int Carried() const { return interactor->GetCurrentInventoryCapacity(); }

    Engine::ScriptedInput script;
    Engine::UIRoot* root = nullptr;
    Brindle::Menu* menu = nullptr;
    TouchStickController* stick = nullptr;
    UI_ActionBar* bar = nullptr;
    Engine::GameObject* stage = nullptr;
    Engine::GameObject* loop = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerInteractor* interactor = nullptr;
    Engine::Animator* animator = nullptr;

private:
    static constexpr Engine::Vector2 kPress = {100.0f, -300.0f}; ///< UI units
    [[nodiscard]] Engine::Vector2 Pixel(Engine::Vector2 aUnits) const { return root->UIToScreen(aUnits); }
};

} // namespace PlayerWorld
