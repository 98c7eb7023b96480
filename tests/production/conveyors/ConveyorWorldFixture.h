#pragma once

#include "gameplay/core/CacheCoreInstaller.h"
#include "gameplay/items/ItemWorldFixture.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/LineTypes.h"

#include <string>

namespace ConveyorWorld {

using ItemWorld::Frame;

/// The item world with the conveyor and line types registered, a "Stage" root for the
/// stage loop, and helpers to place templates from assets/Production on it.
class ConveyorWorldTest : public ItemWorld::ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        RegisterProductionLineTypes(Engine::TypeRegistry::Instance());
        stage = &Engine::GameObject::Create("Stage");
    }

    /// An instance of aTemplate under "Stage" at aPosition, with overrides in the asset format.
    Engine::GameObject& Place(const std::string& aTemplate, Engine::Vector3 aPosition = {}, const std::string& aOverrides = "{}",
                              const std::string& aName = "Placed")
    {
        Engine::GameObject& placed =
            FromJson(R"({"name": ")" + aName + R"(", "template": ")" + aTemplate + R"(", "overrides": )" + aOverrides + "}");
        placed.transform().SetParent(&stage->transform());
        placed.transform().SetPosition(aPosition);
        return placed;
    }

    /// A tray from its template: aAction "Place" or "Pickup", of aType, with extra fields.
    ConveyorContainer& MakeTray(const std::string& aAction, const std::string& aType, Engine::Vector3 aPosition = {},
                                const std::string& aFields = "")
    {
        const std::string fields = R"("_actionType": ")" + aAction + R"(", "_itemType": ")" + aType + "\"" + aFields;
        return *Place("Production/ConveyorContainer", aPosition, R"({"#ConveyorContainer": {)" + fields + "}}", "Tray")
                    .GetComponent<ConveyorContainer>();
    }

    /// Starts the stage loop (it registers the loop objects under "Stage").
    void StartLoop() { Engine::GameObject::Create("Loop").AddComponent<CacheCoreInstaller>(); }

    /// A carrier far from everything, for direct interactions.
    Interactor& Standby(int aCapacity = 0) { return *MakeCarrier({50.0f, 0.0f, 50.0f}, {aCapacity}).GetComponent<Interactor>(); }

    /// aCount spawned items of aType handed to aCarrier (landed on its pile).
    void Give(Interactor& aCarrier, ItemType aType, int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            aCarrier.AddToInventory(Spawn(aType));
        RunSeconds(0.2f);
    }

    Engine::GameObject* stage = nullptr;
};

} // namespace ConveyorWorld
