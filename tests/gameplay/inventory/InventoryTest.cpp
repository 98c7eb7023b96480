/*
 * Runs a pile of carried items through adding, finding, removing and clearing, with the item
 * flights played out frame by frame in a headless world. A test draws items from the pools with
 * Spawn, gives them to the pile with AddItem and reads heights once the flights have ended. An
 * item is listed as soon as it is added but reaches its place later, so the list can be checked at
 * once while a resting height needs RunSeconds first. Expected heights build up from the anchor at
 * height 1: wheat adds 0.25, eggs add 0.2.
 */
#include "gameplay/items/ItemWorldFixture.h"

using namespace Engine;
using ItemWorld::ItemWorldTest;

namespace {

// 0.2 s is 10 frames of 0.02 s, and a 0.125 s flight ends within the 7th, which leaves three to
// spare.
constexpr float Landed = 0.2f; ///< seconds after which a flight of 0.125 s has ended

class InventoryTest : public ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        // Capacity 0 sets no limit, so tests can add freely. Standing away from the origin makes
        // an item that misses the anchor fail the checks on x and z.
        carrier = &MakeCarrier({2.0f, 0.0f, 3.0f}, {0});
        pile = carrier->GetComponent<Interactor>()->Inventories()[0];
    }

    /// Adds items one after the other, each landing before the next.
    std::vector<Item*> Stack(std::initializer_list<ItemType> aTypes)
    {
        std::vector<Item*> items;
        for (ItemType type : aTypes) {
            // The false keeps the item in the pile after landing; true would send it to the pool
            // at that moment.
            items.push_back(pile->AddItem(Spawn(type), false));
            RunSeconds(Landed);
        }
        return items;
    }
    static float Height(const Item& aItem) { return aItem.transform().position().y; }

    GameObject* carrier = nullptr;
    Inventory* pile = nullptr;
};

} // namespace

// Items in flight count as carried: no frame runs between adding and asking, so with capacity 3
// the third AddItem already makes the pile unavailable.
TEST_F(InventoryTest, AvailabilityFollowsTheCapacityAndZeroOrLessMeansNoLimit)
{
    const struct {
        int capacity;
        int carried;
        bool isAvailable;
    } cases[] = {{0, 0, true}, {0, 12, true}, {-1, 5, true}, {3, 0, true}, {3, 2, true}, {3, 3, false}, {1, 1, false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << testCase.capacity << ", carried " << testCase.carried);
        Inventory& inventory = *MakeCarrier({}, {testCase.capacity}).GetComponent<Interactor>()->Inventories()[0];
        for (int i = 0; i < testCase.carried; ++i)
            inventory.AddItem(Spawn(ItemType::Agriculture_Hay), false);
        EXPECT_EQ(inventory.CheckAvailability(), testCase.isAvailable);
        EXPECT_EQ(inventory.Capacity(), testCase.capacity);
    }
}

TEST_F(InventoryTest, ItemsStackOnTheTopOfTheItemBelowUprightUnderTheAnchor)
{
    Item& tilted = Spawn(ItemType::Agriculture_Eggs);
    // Tilted before it is added, so the identity rotation checked at the end has to come from the
    // pile.
    tilted.transform().SetRotation(Quaternion::Euler({0.0f, 40.0f, 10.0f}));
    pile->AddItem(Spawn(ItemType::Agriculture_Wheat), false); // 0.25 high
    RunSeconds(Landed);
    pile->AddItem(tilted, false); // 0.2 high
    RunSeconds(Landed);
    pile->AddItem(Spawn(ItemType::Bakery_Cake), false);
    RunSeconds(Landed);

    const std::vector<Item*>& items = pile->CurrentItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(Height(*items[0]), 1.0f);
    EXPECT_FLOAT_EQ(Height(*items[1]), 1.25f);
    // Anchor 1 plus wheat 0.25 plus eggs 0.2 gives 1.45; a fixed step per item could not produce
    // both heights.
    EXPECT_FLOAT_EQ(Height(*items[2]), 1.45f);
    for (Item* item : items) {
        EXPECT_EQ(item->transform().parent(), pile->ItemOrigin());
        EXPECT_FLOAT_EQ(item->transform().position().x, 2.0f);
        EXPECT_FLOAT_EQ(item->transform().position().z, 3.0f);
    }
    EXPECT_EQ(tilted.transform().localRotation(), Quaternion::identity());
}

TEST_F(InventoryTest, AnItemLandsUnderTheAnchorWhereverTheCarrierWalkedDuringTheFlight)
{
    Item& wheat = *pile->AddItem(Spawn(ItemType::Agriculture_Wheat), false);
    RunSeconds(0.06f);
    // Three frames into the flight the carrier jumps from (2, 0, 3) to (5, 0, -1). A landing place
    // fixed in world space at the start would leave the wheat behind.
    carrier->transform().SetPosition({5.0f, 0.0f, -1.0f});
    RunSeconds(Landed);
    EXPECT_FLOAT_EQ(wheat.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(wheat.transform().position().z, -1.0f);
    EXPECT_FLOAT_EQ(wheat.transform().position().y, 1.0f);
}

TEST_F(InventoryTest, ItemsAddedWhileTheTopOneStillFliesStackOnWhereItWillRest)
{
    // The three are added without a frame in between, so the third has to aim at 1 + 0.25 + 0.25 =
    // 1.5 while both items below it are still on their way.
    for (int i = 0; i < 3; ++i)
        pile->AddItem(Spawn(ItemType::Agriculture_Wheat), false);
    RunSeconds(Landed);
    const std::vector<Item*>& items = pile->CurrentItems();
    EXPECT_FLOAT_EQ(Height(*items[0]), 1.0f);
    EXPECT_FLOAT_EQ(Height(*items[1]), 1.25f);
    EXPECT_FLOAT_EQ(Height(*items[2]), 1.5f);
}

TEST_F(InventoryTest, RemovingTheTopWheatOfWheatEggsWheatLeavesTheEggsWhereTheyAre)
{
    const std::vector<Item*> items = Stack({ItemType::Agriculture_Wheat, ItemType::Agriculture_Eggs, ItemType::Agriculture_Wheat});
    EXPECT_EQ(pile->FindItem(ItemType::Agriculture_Wheat, 0), items[2]);
    const Vector3 eggs = items[1]->transform().position();
    const Vector3 top = items[2]->transform().position();

    // The false hands the item to the caller instead of the pool, and the last 0 is the stage
    // asked for. No frame runs afterwards, so the checks see what the call itself did.
    EXPECT_EQ(pile->RemoveItem(ItemType::Agriculture_Wheat, false, 0), items[2]);
    EXPECT_EQ(pile->CurrentItems(), (std::vector<Item*>{items[0], items[1]}));
    EXPECT_EQ(items[1]->transform().position(), eggs);
    EXPECT_EQ(items[2]->transform().parent(), nullptr) << "detached for the receiver";
    EXPECT_EQ(items[2]->transform().position(), top) << "and left where it stood";
    EXPECT_TRUE(items[2]->gameObject().activeSelf());
}

// The pile starts with eggs at 1.0 and wheat at 1.2 and 1.45. Taking out the eggs, 0.2 high,
// lowers the wheat to 1.0 and 1.25 within the call, with no frame run.
TEST_F(InventoryTest, RemovingTheBottomOfThreeDropsTheTwoAboveByItsHeight)
{
    const std::vector<Item*> items = Stack({ItemType::Agriculture_Eggs, ItemType::Agriculture_Wheat, ItemType::Agriculture_Wheat});
    ASSERT_FLOAT_EQ(Height(*items[2]), 1.45f);
    EXPECT_EQ(pile->RemoveItem(ItemType::Agriculture_Eggs, false, 0), items[0]);
    EXPECT_FLOAT_EQ(Height(*items[1]), 1.0f);
    EXPECT_FLOAT_EQ(Height(*items[2]), 1.25f);

    pile->AddItem(Spawn(ItemType::Agriculture_Hay), false);
    RunSeconds(Landed);
    EXPECT_FLOAT_EQ(Height(*pile->CurrentItems().back()), 1.5f) << "the next item lands on the closed pile";
}

TEST_F(InventoryTest, RemovingAnItemBelowOneInFlightLandsThatOneInTheClosedGap)
{
    Stack({ItemType::Agriculture_Eggs});
    Item& flying = *pile->AddItem(Spawn(ItemType::Agriculture_Wheat), false);
    // After two frames the wheat is still heading for 1.2, the top of the eggs. Removing the eggs
    // has to lower the goal of the running flight as well, or it would end 0.2 too high.
    RunSeconds(0.04f);
    pile->RemoveItem(ItemType::Agriculture_Eggs, false, 0);
    RunSeconds(Landed);
    EXPECT_FLOAT_EQ(Height(flying), 1.0f);
}

TEST_F(InventoryTest, FindTakesTheTopMostOfTheTypeAndAStageAboveZeroExactly)
{
    Item& bottom = Spawn(ItemType::Juice_Apple);
    Item& raised = Spawn(ItemType::Juice_Apple);
    raised.TryUpgrade(1);
    Item& top = Spawn(ItemType::Juice_Apple);
    for (Item* item : {&bottom, &raised, &top})
        pile->AddItem(*item, false);

    // Stage 1 passes over the top juice to the one below it, while 0 and -3 both return the top
    // one. Stage 2 finds nothing, since the lower stages present do not stand in for it.
    const struct {
        ItemType type;
        int stage;
        Item* expected;
    } cases[] = {
        {ItemType::Juice_Apple, 0, &top},  {ItemType::Juice_Apple, -3, &top},      {ItemType::Juice_Apple, 1, &raised},
        {ItemType::Juice_Apple, 2, nullptr}, {ItemType::Agriculture_Wheat, 0, nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << ItemTypeName(testCase.type) << " stage " << testCase.stage);
        EXPECT_EQ(pile->FindItem(testCase.type, testCase.stage), testCase.expected);
    }
    EXPECT_EQ(pile->RemoveItem(ItemType::Agriculture_Wheat, false, 0), nullptr);
    EXPECT_EQ(pile->CurrentItems().size(), 3u);
}

TEST_F(InventoryTest, RemovingIntoThePoolDeactivatesTheItemUnderThePooler)
{
    const std::vector<Item*> items = Stack({ItemType::Tomato, ItemType::Pizza});
    EXPECT_EQ(pile->RemoveItem(ItemType::Tomato, true, 0), items[0]);
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    EXPECT_EQ(items[0]->transform().parent(), &pooler->transform());
    EXPECT_EQ(pile->CurrentItems(), (std::vector<Item*>{items[1]}));
}

TEST_F(InventoryTest, ClearSendsEveryItemBackEvenInFlightAndNoLandingBringsOneBack)
{
    Stack({ItemType::Butter});
    pile->AddItem(Spawn(ItemType::MilkPack), false);
    // Copied, not bound by reference: Clear empties the list, and the items are needed for the
    // checks below.
    const std::vector<Item*> items = pile->CurrentItems();
    pile->Clear();
    RunSeconds(Landed);
    EXPECT_TRUE(pile->CurrentItems().empty());
    for (Item* item : items) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &pooler->transform());
    }
}

TEST_F(InventoryTest, AnItemPlacedInThePoolLeavesTheListWhenItLands)
{
    Item& cone = Spawn(ItemType::IceCream_Cone);
    pile->AddItem(cone, true);
    EXPECT_EQ(pile->CurrentItems(), (std::vector<Item*>{&cone})) << "listed while it flies";
    RunSeconds(Landed);
    EXPECT_TRUE(pile->CurrentItems().empty());
    EXPECT_FALSE(cone.gameObject().activeSelf());
    EXPECT_EQ(cone.transform().parent(), &pooler->transform());

    // The pool hands the same object out again to someone else: this pile must not touch it.
    Inventory& other = *MakeCarrier({-4.0f, 0.0f, 0.0f}, {0}).GetComponent<Interactor>()->Inventories()[0];
    cone.gameObject().SetActive(true);
    other.AddItem(cone, false);
    RunSeconds(Landed);
    // If the first pile still held the cone after it vanished, this Clear would take it away from
    // its new carrier.
    pile->Clear();
    EXPECT_TRUE(cone.gameObject().activeSelf());
    EXPECT_EQ(cone.transform().parent(), other.ItemOrigin());

    Item& next = *pile->AddItem(Spawn(ItemType::IceCream_Cone), true);
    // 6 frames make 0.12 s, just short of the 0.125 s flight, hence a tolerance of 0.01 instead of
    // an exact height.
    RunSeconds(0.12f); // just before it lands and vanishes in its turn
    EXPECT_NEAR(Height(next), 1.0f, 0.01f) << "the next one flies to the anchor, not onto the vanished one";
}

TEST_F(InventoryTest, ItemsThatVanishOneAfterTheOtherCloseTheGapsUnderTheRest)
{
    // A customer's pile: each item lands on the one before, which then vanishes.
    Item& first = *pile->AddItem(Spawn(ItemType::Juice_Orange), true);
    // The second juice starts three frames after the first, so it is still in the air when the
    // first lands and vanishes. It has to come down to the anchor's 1.0, not to the top of a juice
    // that is gone.
    RunSeconds(0.06f);
    Item& second = *pile->AddItem(Spawn(ItemType::Juice_Orange), false);
    RunSeconds(Landed);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(pile->CurrentItems(), (std::vector<Item*>{&second}));
    EXPECT_FLOAT_EQ(Height(second), 1.0f);
}
