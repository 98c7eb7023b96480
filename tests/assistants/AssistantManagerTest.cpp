/*
 * Checks how the manager files assistants into three sectors by item type, applies a bought speed
 * to one sector, and keeps the speeds in PlayerPrefs. The filing and speed tests create the
 * assistants first, then the manager, and step a frame before reading its lists, because the
 * filing is expected to be done by then. PlayerPrefs outlives a single manager, which lets one
 * test imitate a restart by destroying the manager and creating another.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/AssistantManager.h"
#include "platform/store/PlayerPrefs.h"

#include <string>

using namespace Engine;
using namespace AssistantTest;

namespace {

class AssistantManagerTest : public AssistantWorld {};

} // namespace

TEST_F(AssistantManagerTest, SectorSpeedChangesTheMultiplierAndAgentSpeedOfThatSectorOnly)
{
    Assistant& cake = MakeAssistant("Porter", {-4.0f, 0.0f, 0.0f}, R"("_itemType": "Bakery_Cake")");
    Assistant& cone = MakeAssistant("Porter", {0.0f, 0.0f, 0.0f}, R"("_itemType": "IceCream_Cone")");
    Assistant& lockedBucket = MakeAssistant("Porter", {4.0f, 0.0f, 0.0f}, R"("_itemType": "IceCream_Bucket", "_isUnlocked": false)");
    Assistant& wheat = MakeAssistant("Porter", {0.0f, 0.0f, 4.0f}, R"("_itemType": "Agriculture_Wheat")");
    world.Step(ItemWorld::Frame); // the bucket porter locks itself: inactive from here on
    // The manager is created only after the bucket porter has gone inactive, so finding that
    // porter in sector two shows that the search covers inactive objects.
    auto& manager = GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
    world.Step(ItemWorld::Frame);

    manager.SetSectorTwoAssistantSpeed(1.5f);

    for (Assistant* assistant : {&cone, &lockedBucket}) {
        EXPECT_FLOAT_EQ(assistant->Movement()->SpeedMultiplier(), 1.5f);
        // The base speed is 2.0, so a multiplier of 1.5 gives 2.0 * 1.5 = 3.0. The assistants
        // outside sector two stay at 2.0.
        EXPECT_FLOAT_EQ(assistant->Movement()->Agent()->speed(), 3.0f);
    }
    for (Assistant* assistant : {&cake, &wheat}) {
        EXPECT_FLOAT_EQ(assistant->Movement()->SpeedMultiplier(), 1.0f);
        EXPECT_FLOAT_EQ(assistant->Movement()->Agent()->speed(), 2.0f);
    }
    // Four assistants give lists of 1, 2 and 0: the wheat porter belongs to no sector and is filed
    // nowhere.
    EXPECT_EQ(manager.SectorOneAssistants().size(), 1u);
    EXPECT_EQ(manager.SectorTwoAssistants().size(), 2u) << "inactive assistants are filed too";
    EXPECT_TRUE(manager.SectorThreeAssistants().empty());
}

TEST_F(AssistantManagerTest, ItemTypesFileIntoTheirSectors)
{
    // Each type is checked against all three lists, so a type filed in a wrong sector or in two
    // sectors fails. Sector 0 equals none of 1 to 3, so those types must be missing everywhere.
    struct Case {
        const char* itemType;
        int sector; ///< 0: none
    };
    const Case cases[] = {{"Bakery_Cake", 1},      {"Bakery_Cookie", 1},     {"IceCream_Popsicle", 2}, {"IceCream_Bucket", 2},
                          {"Juice_Pomegranate", 3}, {"Juice_Apple", 3},       {"Agriculture_Wheat", 0}, {"Agriculture_Hay", 0}};
    for (const Case& test : cases)
        MakeAssistant("Porter", {}, std::string(R"("_itemType": ")") + test.itemType + "\"");
    auto& manager = GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
    world.Step(ItemWorld::Frame);

    const AssistantManager::AssistantList* sectors[] = {&manager.SectorOneAssistants(), &manager.SectorTwoAssistants(),
                                                        &manager.SectorThreeAssistants()};
    for (const Case& test : cases) {
        for (int sector = 1; sector <= 3; ++sector) {
            const AssistantManager::AssistantList& list = *sectors[sector - 1];
            // Assistants are recognised by the name of their item type, which works because each
            // type appears once in the table.
            const bool isListed = std::any_of(list.begin(), list.end(),
                                              [&](const Handle<Assistant>& aAssistant) { return ItemTypeName(aAssistant->ItemType()) == test.itemType; });
            EXPECT_EQ(isListed, sector == test.sector) << test.itemType << " in sector " << sector;
        }
    }
}

TEST_F(AssistantManagerTest, AddItemToListKeepsEachAssistantOnce)
{
    Assistant& assistant = MakeAssistant("Porter", {});
    auto& manager = GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
    // The list belongs to the test and not to the manager, so only the two explicit calls can fill
    // it.
    AssistantManager::AssistantList list;
    manager.AddItemToList(list, assistant);
    manager.AddItemToList(list, assistant);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(AssistantManagerTest, BoughtSpeedsAreSavedUnderTheirOwnKeyAndAppliedAtTheNextStart)
{
    // A record left by an earlier test would be applied at the first start and would break the
    // HasKey check below.
    Engine::PlayerPrefs::DeleteAll();
    Assistant& cake = MakeAssistant("Porter", {-4.0f, 0.0f, 0.0f}, R"("_itemType": "Bakery_Cake")");
    Assistant& cone = MakeAssistant("Porter", {0.0f, 0.0f, 0.0f}, R"("_itemType": "IceCream_Cone")");
    auto* first = &GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
    world.Step(ItemWorld::Frame);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AssistantManager::kSaveKey)) << "nothing bought, nothing saved";
    first->SetSectorOneAssistantSpeed(1.5f);
    // No frame runs between the purchase and this check, so the setter itself has to save. The
    // record holds all three sectors, with 1.0 for those not bought, and the comparison also fixes
    // key order and number format.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AssistantManager::kSaveKey), R"({"SectorOne":1.5,"SectorTwo":1.0,"SectorThree":1.0})");

    // The next start: the speeds come back from the record, not from the areas' events.
    cake.Movement()->SetSpeedMultiplier(1.0f);
    // The old manager goes before the new one is created, so the two never exist together. `first`
    // must not be used from here on.
    GameObject::DestroyImmediate(&first->gameObject());
    AssistantManager* current = &GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
    // `second` names the manager that the first pass of the loop below destroys, so it is valid
    // only up to that loop.
    AssistantManager& second = *current;
    world.Step(ItemWorld::Frame);
    EXPECT_FLOAT_EQ(cake.Movement()->SpeedMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(cake.Movement()->Agent()->speed(), 3.0f);
    EXPECT_FLOAT_EQ(cone.Movement()->SpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(second.Speeds().SectorOne, 1.5f);

    // A damaged record is kept aside and the speeds stay at 1.
    for (const char* damaged : {R"({"SectorOne":-2,"SectorTwo":1,"SectorThree":1})", R"({"SectorOne":2})"}) {
        // The first record has a negative speed, the second lacks two sectors. Each is refused as
        // a whole: the 2 for SectorOne in the second is not applied either.
        Engine::PlayerPrefs::SetString(AssistantManager::kSaveKey, damaged);
        // On the first pass the porter still has the restored 1.5; from 1, any change would come
        // from the damaged record.
        cake.Movement()->SetSpeedMultiplier(1.0f);
        GameObject::DestroyImmediate(&current->gameObject());
        current = &GameObject::Create("Assistants", stage->transform()).AddComponent<AssistantManager>();
        world.Step(ItemWorld::Frame);
        EXPECT_FLOAT_EQ(cake.Movement()->SpeedMultiplier(), 1.0f) << damaged;
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetString(std::string(AssistantManager::kSaveKey) + ".unreadable"),
              R"({"SectorOne":-2,"SectorTwo":1,"SectorThree":1})");
    // The second damaged record gets a numbered key, so the copy of the first one is not
    // overwritten.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(std::string(AssistantManager::kSaveKey) + ".unreadable.2"), R"({"SectorOne":2})");
    // Leaves no speeds behind for later tests.
    Engine::PlayerPrefs::DeleteAll();
}
