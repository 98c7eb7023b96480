/*
 * Tests the trays that store items in a grid of slots and exchange them with carriers. A tray
 * either takes items of its type from a carrier or gives its last item to one. Adding an item
 * changes the tray's list at once, while the item itself travels to its slot over the next eighth
 * of a second. Tests therefore run the world for 0.14 seconds before they read an item's slot, but
 * check counts, badges and capacity straight away.
 */
#include "production/conveyors/ConveyorWorldFixture.h"

#include "platform/log/LogConsole.h"

#include <algorithm>
#include <limits>

using namespace Engine;
using ConveyorWorld::ConveyorWorldTest;

namespace {

class ConveyorContainerTest : public ConveyorWorldTest {
protected:
    /// The slot aItem rests in, in the anchor's space (its move completed).
    static Vector3 SlotOf(const Item& aItem) { return aItem.transform().localPosition(); }
    static bool IsBadgeShown(const ConveyorContainer& aTray)
    {
        return aTray.transform().Find("ItemType/Badge")->gameObject().activeSelf();
    }
};

// Compares axis by axis with a small tolerance, because slots come from float arithmetic and, for
// items, from a finished move.
void ExpectNear(Vector3 aActual, Vector3 aExpected)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-5f);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-5f);
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-5f);
}

} // namespace

TEST_F(ConveyorContainerTest, ItemsFillTheGridByColumnsThenRowsThenLayers)
{
    // Slots are centred on the anchor: x is (column - (columns - 1) / 2) times the x offset, z
    // does the same with rows, and y is the layer times the y offset. In the 2 x 2 grid the fifth
    // item has index 4, so it is column 0, row 0, layer 1: (-0.5, 0.5, -0.5). In the 3 x 1 grid
    // index 3 already starts layer 1 at y = 0.3.
    const struct {
        const char* name;
        int columns;
        int rows;
        Vector3 offset;
        std::vector<Vector3> slots;
    } cases[] = {
        {"2 x 2: the fifth item starts a layer up", 2, 2, {1.0f, 0.5f, 1.0f},
         {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}}},
        {"3 x 1: a row is a layer", 3, 1, {0.4f, 0.3f, 2.0f}, {{-0.4f, 0, 0}, {0, 0, 0}, {0.4f, 0, 0}, {-0.4f, 0.3f, 0}}},
        {"1 x 1: every item is a layer", 1, 1, {1.0f, 0.25f, 1.0f}, {{0, 0, 0}, {0, 0.25f, 0}, {0, 0.5f, 0}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // _maxItemsY counts the rows along z, not the height; the height of a layer is the middle
        // value of _itemOffset.
        const std::string grid = R"(, "_maxItemsX": )" + std::to_string(testCase.columns) + R"(, "_maxItemsY": )" +
                                 std::to_string(testCase.rows) + R"(, "_itemOffset": [)" + std::to_string(testCase.offset.x) + ", " +
                                 std::to_string(testCase.offset.y) + ", " + std::to_string(testCase.offset.z) + "]";
        ConveyorContainer& tray = MakeTray("Place", "Agriculture_Wheat", {}, grid);
        ExpectNear(tray.NextItemPosition(), testCase.slots.front());
        for (const Vector3& slot : testCase.slots) {
            Item& item = Spawn(ItemType::Agriculture_Wheat);
            tray.AddItem(item);
            RunSeconds(0.14f);
            EXPECT_EQ(item.transform().parent(), tray.ItemOrigin());
            ExpectNear(SlotOf(item), slot);
        }
    }
}

TEST_F(ConveyorContainerTest, APlacedItemMovesIntoItsSlotAndTurnsToTheTraysRotationInAnEighthOfASecond)
{
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Wheat", {2.0f, 0.0f, 0.0f}, R"(, "_itemRotateOffset": [0, 90, 0])");
    Item& item = Spawn(ItemType::Agriculture_Wheat);
    item.transform().SetPosition({6.0f, 1.0f, 0.0f});
    tray.AddItem(item);
    EXPECT_EQ(item.transform().position(), Vector3(6.0f, 1.0f, 0.0f)) << "the item keeps its place when it joins the tray";
    // At 0.06 seconds the item is still on its way from x = 6. The next 0.08 bring the total to
    // 0.14, past the 0.125 seconds the move takes.
    RunSeconds(0.06f);
    EXPECT_GT(item.transform().position().x, tray.ItemOrigin()->position().x);
    RunSeconds(0.08f);
    ExpectNear(item.transform().localPosition(), tray.FirstItemPosition());
    ExpectNear(item.transform().localEulerAngles(), {0.0f, 90.0f, 0.0f});
}

TEST_F(ConveyorContainerTest, TheNextItemTakesTheSlotTheTopItemFreed)
{
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Wheat");
    for (int i = 0; i < 3; ++i)
        tray.AddItem(Spawn(ItemType::Agriculture_Wheat));
    Item& top = *tray.FindLastItem();
    // With three items on the tray this is the fourth slot. After the removal the next position
    // has to step back from it to the third.
    const Vector3 freed = tray.NextItemPosition();
    tray.RemoveItem(top);
    // Removal completes the top item's move first, so its slot is known even mid-flight.
    EXPECT_NE(tray.NextItemPosition(), freed);
    Item& next = Spawn(ItemType::Agriculture_Wheat);
    const Vector3 slot = tray.NextItemPosition();
    tray.AddItem(next);
    RunSeconds(0.14f);
    ExpectNear(SlotOf(next), slot);
    ExpectNear(slot, SlotOf(top));
    EXPECT_EQ(tray.CurrentItems().size(), 3u);
}

TEST_F(ConveyorContainerTest, EmptyingATrayShowsItsBadgeAndTheNextItemGoesToTheFirstSlot)
{
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Wheat");
    EXPECT_TRUE(IsBadgeShown(tray));
    Item& first = Spawn(ItemType::Agriculture_Wheat);
    Item& second = Spawn(ItemType::Agriculture_Wheat);
    tray.AddItem(first);
    tray.AddItem(second);
    EXPECT_FALSE(IsBadgeShown(tray)) << "a tray with items hides its badge";
    tray.RemoveItem(second);
    tray.RemoveItem(first);
    EXPECT_TRUE(IsBadgeShown(tray));
    EXPECT_EQ(tray.NextItemPosition(), tray.FirstItemPosition());
    Item& next = Spawn(ItemType::Agriculture_Wheat);
    tray.AddItem(next);
    RunSeconds(0.14f);
    ExpectNear(SlotOf(next), tray.FirstItemPosition());
}

TEST_F(ConveyorContainerTest, APlaceTrayTakesOneItemOfItsTypeAtAnyStagePerCall)
{
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Flour");
    Interactor& carrier = Standby();
    Item& raised = Spawn(ItemType::Agriculture_Flour);
    raised.TryUpgrade(1);
    carrier.AddToInventory(Spawn(ItemType::Agriculture_Wheat));
    carrier.AddToInventory(raised);
    carrier.AddToInventory(Spawn(ItemType::Agriculture_Flour));
    RunSeconds(0.2f);

    EXPECT_TRUE(tray.Interact(carrier));
    EXPECT_TRUE(tray.Interact(carrier));
    EXPECT_FALSE(tray.Interact(carrier)) << "only wheat is left";
    ASSERT_EQ(tray.CurrentItems().size(), 2u);
    // The tray takes matching items from the end of the carrier's pile: the plain flour added last
    // goes first, then the raised one, which shows that the stage is not compared. The wheat does
    // not match and stays.
    EXPECT_EQ(tray.CurrentItems()[1], &raised);
    EXPECT_EQ(carrier.GetCurrentInventoryCapacity(), 1);
}

TEST_F(ConveyorContainerTest, ALimitedPlaceTrayRefusesItemsOnceFull)
{
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Hay");
    tray.Initialize(3);
    Interactor& carrier = Standby();
    Give(carrier, ItemType::Agriculture_Hay, 5);
    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(tray.Interact(carrier));
    EXPECT_TRUE(tray.IsPlace());
    EXPECT_FALSE(tray.Interact(carrier));
    EXPECT_EQ(tray.CurrentItems().size(), 3u);
    EXPECT_EQ(carrier.GetCurrentInventoryCapacity(), 2) << "the refused carrier keeps its items";
    EXPECT_EQ(tray.LimitNumberItems(), 3);
    EXPECT_TRUE(tray.IsLimitNumberItems());
}

TEST_F(ConveyorContainerTest, ATrayHoldsItsFullLayersAndTheSmallerOfLayersAndLimit)
{
    // Capacity is the smaller of columns x rows x layers and the limit, and the limit counts only
    // if its flag is set. The 2 x 2 grid with two layers holds 8; a limit of 5 lowers that to 5,
    // while a limit of 6 leaves a single layer at 4.
    const struct {
        const char* name;
        const char* fields;
        int capacity;
    } cases[] = {
        {"two layers of 2 x 2", R"(, "_maxLayers": 2)", 8},
        {"no height limit", R"(, "_maxLayers": 0)", std::numeric_limits<int>::max()},
        {"a limit below the layers", R"(, "_maxLayers": 2, "_isLimitNumberItems": true, "_limitNumberItems": 5)", 5},
        {"layers below the limit", R"(, "_maxLayers": 1, "_isLimitNumberItems": true, "_limitNumberItems": 6)", 4},
        {"a limit that is off", R"(, "_maxLayers": 1, "_limitNumberItems": 2)", 4},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ConveyorContainer& tray = MakeTray("Place", "Agriculture_Hay", {}, testCase.fields);
        EXPECT_EQ(tray.Capacity(), testCase.capacity);
        Interactor& carrier = Standby();
        // One item more than fits, so that the refusal is reached: 8 gives 9. Capping at 9 first
        // keeps the unlimited case at 10 items and avoids adding 1 to the largest int, which would
        // overflow.
        const int given = std::min(testCase.capacity, 9) + 1;
        Give(carrier, ItemType::Agriculture_Hay, given);
        int placed = 0;
        while (placed < given && tray.Interact(carrier))
            ++placed;
        EXPECT_EQ(placed, std::min(testCase.capacity, given));
        EXPECT_EQ(tray.IsFull(), placed == testCase.capacity);
        GameObject::Destroy(&tray.gameObject());
        world.Step(ItemWorld::Frame);
    }
}

TEST_F(ConveyorContainerTest, ANegativeLayerCountIsReportedAndStacksWithoutEnd)
{
    // The capture must exist before the tray, because the bad value is reported while the tray is
    // being created.
    ScopedLogCapture log;
    ConveyorContainer& tray = MakeTray("Place", "Agriculture_Hay", {}, R"(, "_maxLayers": -2)");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "_maxLayers must be 0 (no height limit) or more, found -2"));
    EXPECT_EQ(tray.MaxLayers(), 0);
    EXPECT_FALSE(tray.IsFull());
}

TEST_F(ConveyorContainerTest, APickupTrayGivesItsLastItemToACarrierWithRoom)
{
    ConveyorContainer& tray = MakeTray("Pickup", "Agriculture_Bread");
    Interactor& carrier = Standby(1);
    EXPECT_FALSE(tray.Interact(carrier)) << "an empty tray gives nothing";
    Item& bottom = Spawn(ItemType::Agriculture_Bread);
    Item& top = Spawn(ItemType::Agriculture_Bread);
    tray.AddItem(bottom);
    tray.AddItem(top);

    EXPECT_TRUE(tray.Interact(carrier));
    ASSERT_EQ(carrier.Inventories()[0]->CurrentItems().size(), 1u);
    EXPECT_EQ(carrier.Inventories()[0]->CurrentItems()[0], &top);
    // A refusal leaves the tray's list as it was, so no item is lost between tray and carrier.
    EXPECT_FALSE(tray.Interact(carrier)) << "a full carrier gets nothing";
    EXPECT_EQ(tray.CurrentItems(), std::vector<Item*>{&bottom}) << "and the tray keeps the item";
}

TEST_F(ConveyorContainerTest, FindingTheLastItemOfAnEmptyTrayIsLogged)
{
    ConveyorContainer& tray = MakeTray("Pickup", "Agriculture_Bread");
    ScopedLogCapture log;
    // An empty tray yields null together with an error, so callers have to check for null or for
    // emptiness first.
    EXPECT_EQ(tray.FindLastItem(), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "FindLastItem on an empty tray"));
}
