#pragma once

#include "assistants/Assistant.h"
#include "assistants/AssistantMovement.h"
#include "assistants/AssistantTypes.h"
#include "tests/assistants/AssistantTestTargets.h"
#include "gameplay/items/ItemWorldFixture.h"
#include "platform/core/Random.h"
#include "platform/log/LogConsole.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "production/containers/ItemContainer.h"

#include <string>

namespace AssistantTest {

/// The item world with the assistants' types, the stand-in targets and a 20 x 20 floor
/// (its top at y = 0, centred on the origin) under "Stage" that the navmesh is built from.
class AssistantWorld : public ItemWorld::ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        RegisterAssistantTypes(registry);
        registry.AddComponent<TestTray, Engine::Behaviour>("TestTray");
        registry.AddComponent<TestCounter, Engine::Behaviour>("TestCounter");
        registry.AddComponent<TestPen, Engine::Behaviour>("TestPen");
        registry.AddComponent<TestRecipeLine, Engine::Behaviour>("TestRecipeLine");
        registry.AddComponent<CountingFinder, Engine::Behaviour>("TestCountingFinder");
        Engine::Random::InitState(7);
        world.Service<Engine::NavigationWorld>();
        stage = &Engine::GameObject::Create("Stage");
        Engine::GameObject& floor = Engine::GameObject::Create("Floor", stage->transform());
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
        floor.AddComponent<Engine::NavMeshSurface>().SetSize({20.0f, 1.0f, 20.0f});
    }

    /// An object from JSON in the asset format, placed under "Stage" at aPosition.
    Engine::GameObject& Place(const std::string& aJson, Engine::Vector3 aPosition)
    {
        Engine::GameObject& object = FromJson(aJson);
        object.transform().SetParent(&stage->transform());
        object.transform().SetPosition(aPosition);
        return object;
    }
    /// An assistant of a template under "Assistants/", unlocked unless aOverrides say
    /// otherwise; aOverrides are extra fields of its Assistant component.
    Assistant& MakeAssistant(const std::string& aTemplate, Engine::Vector3 aPosition, const std::string& aAssistantFields = "")
    {
        // Unlocked unless the fields say so themselves (a key may stand only once).
        const bool isStated = aAssistantFields.find("\"_isUnlocked\"") != std::string::npos;
        const std::string fields = isStated ? aAssistantFields
                                            : R"("_isUnlocked": true)" + (aAssistantFields.empty() ? "" : ", " + aAssistantFields);
        Engine::GameObject& object =
            Place(R"({"template": "Assistants/)" + aTemplate + R"(", "overrides": {"#Assistant": {)" + fields + "}}}", aPosition);
        return *object.GetComponent<Assistant>();
    }
    /// A tray of aType: `Place` or `Pickup`, optionally limited.
    TestTray& MakeTray(const char* aAction, const char* aType, Engine::Vector3 aPosition, int aLimit = -1)
    {
        std::string fields = std::string(R"("_actionType": ")") + aAction + R"(", "_itemType": ")" + aType + "\"";
        if (aLimit >= 0)
            fields += R"(, "_isLimitNumberItems": true, "_limitNumberItems": )" + std::to_string(aLimit);
        return *Place(R"({"name": "Tray", "components": [{"type": "TestTray", )" + fields + "}]}", aPosition).GetComponent<TestTray>();
    }
    /// A tray of aType with aCount items of its type lying on it.
    TestTray& MakeFilledTray(const char* aAction, const char* aType, ItemType aItemType, int aCount, Engine::Vector3 aPosition)
    {
        TestTray& tray = MakeTray(aAction, aType, aPosition);
        for (int i = 0; i < aCount; ++i)
            tray.AddItem(Spawn(aItemType));
        return tray;
    }
    TestCounter& MakeCounter(const char* aType, Engine::Vector3 aPosition)
    {
        return *Place(R"({"name": "Counter", "components": [{"type": "TestCounter", "_itemType": ")" + std::string(aType) + "\"}]}", aPosition)
                    .GetComponent<TestCounter>();
    }
    /// A plain item source of aType.
    ItemContainer& MakeSource(const char* aType, Engine::Vector3 aPosition)
    {
        return *Place(R"({"name": "Source", "template": "Sources/ItemSource", "overrides": {"#ItemContainer": {"_itemType": ")" +
                          std::string(aType) + "\"}}}",
                      aPosition)
                    .GetComponent<ItemContainer>();
    }
    /// Fills the assistant's hands with aCount items of aType.
    void Give(Assistant& aAssistant, ItemType aType, int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            ASSERT_NE(aAssistant.AddToInventory(Spawn(aType)), nullptr);
    }
    /// Steps frames until aIsDone holds, for at most aSeconds; true when it came to hold.
    template <typename Predicate>
    bool RunUntil(Predicate aIsDone, float aSeconds)
    {
        for (int frame = 0; frame < static_cast<int>(aSeconds / ItemWorld::Frame + 0.5f); ++frame) {
            world.Step(ItemWorld::Frame);
            if (aIsDone())
                return true;
        }
        return false;
    }
    /// An idle assistant of aTemplate (its routine ends at once, so only the test searches),
    /// past its first frame; aFields are extra fields of its Assistant component.
    Assistant& MakeIdle(const char* aTemplate, Engine::Vector3 aPosition = {}, const std::string& aFields = "")
    {
        Assistant& assistant = MakeAssistant(aTemplate, aPosition, R"("_isEnabled": false)" + (aFields.empty() ? "" : ", " + aFields));
        world.Step(ItemWorld::Frame);
        return assistant;
    }
    /// True when aFinder's current state is of class T.
    template <typename T, typename Finder>
    static bool IsIn(const Finder& aFinder)
    {
        return dynamic_cast<const T*>(aFinder.CurrentState()) != nullptr;
    }
    static bool IsTarget(const Assistant& aAssistant, size_t aIndex, const Engine::Component& aTarget)
    {
        return aIndex < aAssistant.Targets().size() && aAssistant.Targets()[aIndex].Get() == &aTarget.gameObject();
    }

    Engine::GameObject* stage = nullptr;
    Engine::ScopedLogCapture log;
};

} // namespace AssistantTest
