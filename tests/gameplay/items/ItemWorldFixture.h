#pragma once

#include "gameplay/core/CacheCore.h"
#include "gameplay/inventory/Interactor.h"
#include "gameplay/inventory/Inventory.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/ItemTypes.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "platform/tween/TweenManager.h"
#include "progression/widgets/WidgetTypes.h"

#include <gtest/gtest.h>

namespace ItemWorld {

/// Frames of the headless loop: one physics step each.
inline constexpr float Frame = 0.02f;

/// A world with the engine services, the game's item types and the pooler built from its
/// real template (21 pools of the real item and money templates).
class ItemWorldTest : public testing::Test {
protected:
    void SetUp() override
    {
        CacheCore::Clear();
        RegisterGameplayItemTypes(Engine::TypeRegistry::Instance());
        // Sources, trays, pens and counters built from their templates wear item-type badges.
        RegisterProgressionWidgetTypes(Engine::TypeRegistry::Instance());
        Engine::TweenManager::SetDefaultEase(Engine::Ease::OutQuad);
        world.Service<Engine::EngineServices>();
        Engine::GameObject* poolerTemplate = Engine::Resources::LoadTemplate("Items/ObjectPooler");
        ASSERT_NE(poolerTemplate, nullptr);
        pooler = Engine::Instantiate(*poolerTemplate).GetComponent<ObjectPooler>();
        ASSERT_NE(pooler, nullptr);
        ASSERT_EQ(ObjectPooler::Instance(), pooler);
    }
    void TearDown() override { CacheCore::Clear(); }

    void RunSeconds(float aSeconds)
    {
        const int frames = static_cast<int>(aSeconds / Frame + 0.5f);
        world.RunFrames(frames, Frame);
    }

    /// A spawned item, activated as a source would.
    Item& Spawn(ItemType aType)
    {
        Item* item = PrefabFactory::SpawnItem(aType);
        EXPECT_NE(item, nullptr);
        item->Reset();
        item->transform().SetParent(nullptr, true);
        item->gameObject().SetActive(true);
        return *item;
    }

    /// Builds an object from JSON text in the asset format (for carriers, whose templates
    /// belong to the characters) and instances it into the active scene.
    Engine::GameObject& FromJson(const std::string& aText)
    {
        Engine::DataValue data;
        std::string error;
        EXPECT_TRUE(Engine::DataValue::Parse(aText, data, error)) << error;
        Engine::SceneBuilder builder("test object");
        std::unique_ptr<Engine::GameObject> built = builder.BuildDetached(data);
        EXPECT_NE(built, nullptr) << aText;
        Engine::GameObject& original = world.StorageScene().AdoptRoot(std::move(built));
        return Engine::Instantiate(original);
    }

    /// A carrier at aPosition: a solid box, one pile per capacity anchored on a child at
    /// height 1 (side by side along x), and an interactor of aType over them, with an
    /// animator declaring "IsCarrying" and "RestartWalk".
    Engine::GameObject& MakeCarrier(Engine::Vector3 aPosition, std::initializer_list<int> aCapacities,
                                    const std::string& aType = "Interactor")
    {
        std::string children;
        std::string piles;
        int index = 0;
        for (int capacity : aCapacities) {
            const std::string name = "Pile" + std::to_string(index);
            children += std::string(index > 0 ? ", " : "") + "{\"name\": \"" + name + "\", \"position\": [" +
                        std::to_string(0.6f * static_cast<float>(index)) +
                        ", 1, 0], \"components\": [{\"type\": \"Inventory\", \"_itemOrigin\": \".\", \"_capacity\": " +
                        std::to_string(capacity) + "}]}";
            piles += std::string(index > 0 ? ", " : "") + "\"./" + name + "\"";
            ++index;
        }
        Engine::GameObject& carrier = FromJson(
            "{\"name\": \"Carrier\", \"components\": ["
            "{\"type\": \"BoxCollider\", \"center\": [0, 1, 0], \"size\": [0.6, 2, 0.6]},"
            "{\"type\": \"Animator\", \"parameters\": [{\"name\": \"IsCarrying\", \"type\": \"Bool\"},"
            " {\"name\": \"RestartWalk\", \"type\": \"Trigger\"}]},"
            "{\"type\": \"" + aType + "\", \"_animator\": \".\", \"_inventories\": [" + piles + "]}],"
            "\"children\": [" + children + "]}");
        carrier.transform().SetPosition(aPosition);
        return carrier;
    }

    Engine::World world;
    ObjectPooler* pooler = nullptr;
};

} // namespace ItemWorld
