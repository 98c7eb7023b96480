#pragma once

#include "gameplay/items/ItemWorldFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Resources.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/money/Money.h"
#include "production/sales/SalesTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace SalesWorld {

using ItemWorld::Frame;

/// The item world with the sales and animal types, and the stage pieces built from their
/// real templates under assets/Production.
class SalesWorldTest : public ItemWorld::ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        if (registry.Find<ConveyorContainer>() == nullptr)
            registry.AddComponent<ConveyorContainer, Engine::Behaviour>("ConveyorContainer");
        RegisterProductionSalesTypes(registry);
        RegisterProductionAnimalTypes(registry);
        Engine::Random::InitState(7);
    }

    /// An instance of the template at aPath, placed at aPosition.
    Engine::GameObject& Place(const std::string& aPath, Engine::Vector3 aPosition = {})
    {
        Engine::GameObject* pieceTemplate = Engine::Resources::LoadTemplate(aPath);
        EXPECT_NE(pieceTemplate, nullptr) << aPath;
        Engine::GameObject& piece = Engine::Instantiate(*pieceTemplate);
        piece.transform().SetPosition(aPosition);
        return piece;
    }

    /// A carrier far from everything, with one unlimited pile.
    Interactor& Standby() { return *MakeCarrier({50.0f, 0.0f, 50.0f}, {0}).GetComponent<Interactor>(); }

    /// Puts aCount new items of aType on aCarrier, the top aRaised of them raised to stage 1
    /// (so they are the first to leave the pile).
    void Load(Interactor& aCarrier, ItemType aType, int aCount, int aRaised = 0)
    {
        for (int index = 0; index < aCount; ++index) {
            Item& item = Spawn(aType);
            if (index >= aCount - aRaised) {
                EXPECT_TRUE(item.TryUpgrade(1));
            }
            EXPECT_NE(aCarrier.AddToInventory(item), nullptr);
        }
    }

    /// Active money pickups and what they are worth together.
    int ActiveMoneyCount() const
    {
        int count = 0;
        for (const Engine::Handle<Engine::GameObject>& money : pooler->GetAllPooledObjects(0))
            count += money->activeSelf() ? 1 : 0;
        return count;
    }
    int ActiveMoneyValue() const
    {
        int value = 0;
        for (const Engine::Handle<Engine::GameObject>& money : pooler->GetAllPooledObjects(0))
            if (money->activeSelf())
                value += money->GetComponent<Money>()->Value();
        return value;
    }
};

} // namespace SalesWorld
