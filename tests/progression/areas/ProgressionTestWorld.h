#pragma once

#include "platform/log/LogConsole.h"

#include "contracts/CacheCore.h"
#include "framework/KilnTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/core/ConfigManager.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/DataValue.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "progression/areas/AreaTypes.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/targets/Booster.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"
#include "progression/widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ProgressionWorld {

/// Frames of the headless loop: one physics step each.
inline constexpr float Frame = 0.02f;

/// A target of unlock events that writes down the marks it is called with, in order.
class TestUnlockRecorder : public Engine::Behaviour {
public:
    void Record(int aMark) { marks.push_back(aMark); }
    std::vector<int> marks;

    static void Describe(Engine::TypeBuilder<TestUnlockRecorder>& aType) { aType.Method("Record", &TestUnlockRecorder::Record); }
};

/// Does at pay points what the player's interactor does: on entering, the fill bar and a
/// fill of `unlockDelay` seconds that starts the deposit; on leaving, the fill bar hidden
/// and the deposit stopped.
class TestPayer : public Engine::Behaviour {
public:
    void OnTriggerEnter(Engine::Collider& aOther) override
    {
        UnlockableArea* area = aOther.gameObject().GetComponent<UnlockableArea>();
        if (area == nullptr)
            return;
        UI_UnlockableAreaNGUI* widget = area->ShowFillBar();
        if (widget == nullptr)
            return;
        widget->Fill([area] { area->StartDepositeMoney(); }, unlockDelay);
        widget->PlayEnterAnimation();
    }
    void OnTriggerExit(Engine::Collider& aOther) override
    {
        UnlockableArea* area = aOther.gameObject().GetComponent<UnlockableArea>();
        if (area == nullptr)
            return;
        if (UI_UnlockableAreaNGUI* widget = area->HideFillBar())
            widget->PlayExitAnimation();
        area->StopDepositeMoney();
    }
    float unlockDelay = 2.0f;
};

/// A world with the engine services, the progression types, a game manager holding the
/// money and the stage loop driving the areas.
class ProgressionWorldTest : public testing::Test {
protected:
    void SetUp() override
    {
        CacheCore::Clear();
        Booster::SetIsAllowed(false);
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        Kiln::RegisterKilnTypes(registry); // the gates' camera shake presets
        RegisterGameplayTypes(registry);
        RegisterProgressionWidgetTypes(registry);
        RegisterProgressionAreaTypes(registry);
        registry.AddComponent<TestUnlockRecorder, Engine::Behaviour>("TestUnlockRecorder");
        registry.AddComponent<TestPayer, Engine::Behaviour>("TestPayer");
        world.Service<Engine::EngineServices>();
    }
    void TearDown() override
    {
        CacheCore::Clear();
        Booster::SetIsAllowed(false);
    }

    void RunSeconds(float aSeconds) { world.RunFrames(static_cast<int>(aSeconds / Frame + 0.5f), Frame); }

    GameManager& MakeGameManager(int aMoney)
    {
        // These worlds have no stage to save; the manager says so, and that is expected here.
        Engine::ScopedLogCapture expectedNoStage;
        auto& manager = Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        manager.SetMoney(aMoney);
        manager.SetNeedSaveObject(false);
        return manager;
    }
    /// The real holder of the cost tables, from its template.
    ConfigManager& MakeConfigManager()
    {
        Engine::GameObject* original = Engine::Resources::LoadTemplate("Progression/ConfigManager");
        EXPECT_NE(original, nullptr);
        return *Engine::Instantiate(*original).GetComponent<ConfigManager>();
    }
    /// Builds an object from JSON text in the asset format and instances it into the scene.
    Engine::GameObject& FromJson(const std::string& aText)
    {
        Engine::DataValue data;
        std::string error;
        EXPECT_TRUE(Engine::DataValue::Parse(aText, data, error)) << error;
        Engine::SceneBuilder builder("test stage");
        std::unique_ptr<Engine::GameObject> built = builder.BuildDetached(data);
        EXPECT_NE(built, nullptr) << aText;
        Engine::GameObject& original = world.StorageScene().AdoptRoot(std::move(built));
        return Engine::Instantiate(original);
    }
    /// "Stage" with the given children (JSON objects separated by commas).
    Engine::GameObject& BuildStage(const std::string& aChildren)
    {
        stage = &FromJson(R"({"name": "Stage", "children": [)" + aChildren + "]}");
        return *stage;
    }
    /// Starts the stage loop: it registers the loop objects under "Stage".
    void StartLoop() { Engine::GameObject::Create("Loop").AddComponent<CacheCoreInstaller>(); }
    /// A payer standing at aPosition (a small box that triggers the areas).
    Engine::GameObject& MakePayer(Engine::Vector3 aPosition)
    {
        Engine::GameObject& payer = FromJson(R"({"name": "Payer", "components": [
            {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.6, 2, 0.6]}, {"type": "TestPayer"}]})");
        payer.transform().SetPosition(aPosition);
        return payer;
    }
    template <typename T>
    T& Find(const std::string& aPath)
    {
        Engine::Transform* found = stage->transform().Find(aPath);
        EXPECT_NE(found, nullptr) << aPath;
        return *found->gameObject().GetComponent<T>();
    }

    Engine::World world;
    Engine::GameObject* stage = nullptr;
};

} // namespace ProgressionWorld
