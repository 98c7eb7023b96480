/*
 * Exercises a sales counter on its own. A carrier hands over items one exchange at a time, the
 * counter stacks them in a grid, and the item that reaches the order size turns the stack into
 * money pickups. Counters are built from JSON with a chosen item type and capacity, while
 * carriers, goods and money come from the shared sales world and its pooler. Pooled money is
 * counted across the whole world, so a test that runs several counters has to clean up between
 * them.
 */
#include "production/sales/SalesWorldFixture.h"

#include "production/sales/CustomerContainer.h"

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

class CustomerContainerTest : public SalesWorldTest {
protected:
    /// A lone counter (no buyer listens) selling aType, with order size aCapacity.
    CustomerContainer& Counter(const std::string& aType = "Agriculture_Bread", int aCapacity = 10)
    {
        // A 2 by 2 layer with a spacing of 1 is centred on the item origin, so slots lie at -0.5
        // and 0.5 on x and z. The fifth item starts a new layer 0.5 higher.
        GameObject& counterObject = FromJson(R"({"name": "Counter", "components": [
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]},
            {"type": "CustomerContainer", "_trigger": ".", "_itemOrigin": "./Items", "_moneyOrigin": "./MoneyPoint",
             "_itemType": ")" + aType + R"(", "_capacity": )" + std::to_string(aCapacity) + R"(,
             "_itemOffset": [1, 0.5, 1], "_maxItemsX": 2, "_maxItemsY": 2}],
            "children": [{"name": "Items", "position": [0, 1, 0]}, {"name": "MoneyPoint", "position": [0, 1, 1.5]}]})");
        return *counterObject.GetComponent<CustomerContainer>();
    }
};

} // namespace

TEST_F(CustomerContainerTest, ItemsFillTheGridRowByRowAndLayerByLayer)
{
    // Six items stay below an order of twenty, so no sale resets the grid while it is being
    // filled.
    CustomerContainer& counter = Counter("Agriculture_Bread", 20);
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 6);
    const Vector3 slots[] = {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f},
                             {0.5f, 0.0f, 0.5f},   {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}};
    for (const Vector3& slot : slots) {
        // The slot has to be read before the exchange, because a successful exchange moves it on:
        // x changes first, then z, then the height.
        EXPECT_EQ(counter.NextItemPosition(), slot);
        ASSERT_TRUE(counter.Interact(carrier));
    }
    // The items get 0.2 s of frames to settle before their positions and rotations are compared
    // exactly.
    RunSeconds(0.2f);
    const std::vector<Item*>& items = counter.CurrentItems();
    ASSERT_EQ(items.size(), 6u);
    for (size_t index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items[index]->transform().localPosition(), slots[index]);
        EXPECT_EQ(items[index]->transform().rotation(), Quaternion::identity()) << "turned to world rotation zero";
    }
    EXPECT_EQ(ActiveMoneyCount(), 0);
}

TEST_F(CustomerContainerTest, TheSaleThrowsTheSumOfTheItemsFinalCosts)
{
    // A plain loaf sells for 10 and a baked one for 15, so the mixed row gives 6 x 10 + 4 x 15 =
    // 120. Eggs bring 3 each, hence 30 for ten.
    const struct {
        const char* name;
        ItemType type;
        int raised; ///< of the ten, raised to stage 1
        int expected;
    } cases[] = {
        {"ten plain loaves", ItemType::Agriculture_Bread, 0, 100},
        {"four baked loaves", ItemType::Agriculture_Bread, 4, 120},
        {"ten baked loaves", ItemType::Agriculture_Bread, 10, 150},
        {"eggs without stages", ItemType::Agriculture_Eggs, 0, 30},
        {"three decorated cakes", ItemType::Bakery_Cake, 3, 138},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CustomerContainer& counter = Counter(std::string(ItemTypeName(testCase.type)));
        Interactor& carrier = Standby();
        Load(carrier, testCase.type, 10, testCase.raised);
        int filled = 0;
        counter.OnContainerFilled.Add([&filled](CustomerContainer&) { ++filled; });
        for (int exchange = 0; exchange < 10; ++exchange)
            ASSERT_TRUE(counter.Interact(carrier));
        EXPECT_EQ(filled, 1);
        EXPECT_EQ(ActiveMoneyValue(), testCase.expected);
        EXPECT_EQ(counter.CurrentItems().size(), 10u) << "the goods wait for the buyer";
        EXPECT_EQ(counter.NextItemPosition(), Vector3(-0.5f, 0.0f, -0.5f)) << "the grid is reset";

        // Clear returns the goods to the pool before the counter object is destroyed. The money is
        // switched off because ActiveMoneyValue sums the active pickups of pool 0: the 100 from
        // the first row would otherwise turn the 120 of the second into 220.
        counter.Clear();
        for (const Handle<GameObject>& money : pooler->GetAllPooledObjects(0))
            money->SetActive(false);
        GameObject::Destroy(&counter.gameObject());
        GameObject::Destroy(&carrier.gameObject());
        world.Step(Frame);
    }
}

TEST_F(CustomerContainerTest, AClosedCounterRefusesAndLiftsItsTriggerOutOfReach)
{
    CustomerContainer& counter = Counter();
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 1);
    BoxCollider& trigger = *counter.GetComponent<BoxCollider>();

    // Closing moves only the height of the trigger, from the 1 given in the JSON to -100, and
    // opening restores it.
    counter.Disable();
    EXPECT_FALSE(counter.IsEnabled());
    EXPECT_EQ(trigger.center(), Vector3(0.0f, -100.0f, 0.0f));
    EXPECT_FALSE(counter.Interact(carrier));
    // A refused exchange must leave the loaf with the carrier, since the exchange after reopening
    // needs it.
    EXPECT_EQ(carrier.GetCurrentInventoryCapacity(), 1);

    counter.Enable();
    EXPECT_EQ(trigger.center(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(counter.Interact(carrier));
}

TEST_F(CustomerContainerTest, ACarrierWithoutTheCountersTypeGivesNothing)
{
    CustomerContainer& counter = Counter("Pizza");
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 2);
    EXPECT_FALSE(counter.Interact(carrier));
    EXPECT_TRUE(counter.CurrentItems().empty());
    EXPECT_EQ(carrier.GetCurrentInventoryCapacity(), 2);
}

TEST_F(CustomerContainerTest, AnInactiveCounterSellsWithoutRaisingItsEvent)
{
    CustomerContainer& counter = Counter("Agriculture_Bread", 10);
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 3);
    // Three items of ten do not complete the order, so the sale happens only through the direct
    // conversion call below, which returns 3 x 10 = 30.
    for (int exchange = 0; exchange < 3; ++exchange)
        ASSERT_TRUE(counter.Interact(carrier));
    int filled = 0;
    counter.OnContainerFilled.Add([&filled](CustomerContainer&) { ++filled; });
    counter.gameObject().SetActive(false);

    EXPECT_EQ(counter.ConvertItemsToMoney(), 30);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(ActiveMoneyValue(), 30);
}

TEST_F(CustomerContainerTest, ClearingTheCounterGivesItsItemsBackToThePool)
{
    CustomerContainer& counter = Counter();
    Interactor& carrier = Standby();
    Load(carrier, ItemType::Agriculture_Bread, 2);
    ASSERT_TRUE(counter.Interact(carrier));
    ASSERT_TRUE(counter.Interact(carrier));
    // This is a copy because Clear empties the counter's own list, and the items are still needed
    // for the checks afterwards.
    const std::vector<Item*> items = counter.CurrentItems();
    counter.Clear();
    EXPECT_TRUE(counter.CurrentItems().empty());
    for (const Item* item : items) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &pooler->transform());
    }
}
