/*
 * Checks that a moving carrier's pile bends in looks only. The sway shifts and tilts the first
 * child of an item, its look, while the item itself keeps the place the pile gave it. The tests
 * load six landed hay items, walk the carrier frame by frame and compare each look with its item.
 */
#include "gameplay/inventory/StackSway.h"
#include "gameplay/items/ItemWorldFixture.h"

using namespace Engine;
using ItemWorld::ItemWorldTest;

namespace {

class StackSwayTest : public ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        carrier = &MakeCarrier({0.0f, 0.0f, 0.0f}, {0});
        pile = carrier->GetComponent<Interactor>()->Inventories()[0];
        pile->gameObject().AddComponent<StackSway>();
        for (int i = 0; i < 6; ++i) {
            items.push_back(pile->AddItem(Spawn(ItemType::Agriculture_Hay), false));
            RunSeconds(0.2f);
        }
    }

    /// Moves the carrier along +x at aSpeed for aSeconds, frame by frame.
    void Walk(float aSpeed, float aSeconds)
    {
        // Adding 0.5 rounds to the nearest frame, since the cast cuts off decimals: 1 s gives 50
        // frames even if the division comes out just below 50.
        const int frames = static_cast<int>(aSeconds / ItemWorld::Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            carrier->transform().SetPosition(carrier->transform().position() + Vector3{aSpeed * ItemWorld::Frame, 0, 0});
            world.RunFrames(1, ItemWorld::Frame);
        }
    }

    /// How far the look of aItem stands behind the item along x (positive: behind a walk to +x).
    static float Trailing(const Item& aItem)
    {
        return aItem.transform().position().x - aItem.transform().GetChild(0).position().x;
    }

    GameObject* carrier = nullptr;
    Inventory* pile = nullptr;
    std::vector<Item*> items;
};

} // namespace

TEST_F(StackSwayTest, AWalkingCarriersPileBendsBackMoreTowardItsTopWhileTheItemsStayWhereThePileHoldsThem)
{
    // Local positions, because the walk moves the world positions by 4 units while the places
    // within the pile must stay put.
    std::vector<Vector3> held;
    for (const Item* item : items)
        held.push_back(item->transform().localPosition());
    for (const Item* item : items)
        EXPECT_FLOAT_EQ(Trailing(*item), 0.0f); // standing still: upright
    Walk(4.0f, 1.0f);
    EXPECT_GT(Trailing(*items.back()), 0.02f);
    EXPECT_GT(Trailing(*items.back()), Trailing(*items[1]));
    EXPECT_GT(Vector3::Angle(Vector3::up(), items.back()->transform().GetChild(0).up()), 1.0f);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->transform().localPosition(), held[i]) << "item " << i;
    // The carrier stops: the pile straightens up again.
    RunSeconds(1.5f);
    // The tolerance is a tenth of the 0.02 that the walk had to exceed.
    EXPECT_NEAR(Trailing(*items.back()), 0.0f, 0.002f);
}

TEST_F(StackSwayTest, AnItemTakenOffTheSwayingPileStandsUpright)
{
    Walk(4.0f, 1.0f);
    Item* taken = pile->RemoveItem(ItemType::Agriculture_Hay, false, 0);
    ASSERT_NE(taken, nullptr);
    // Five more frames of walking would show in the taken item's look if the sway still worked on
    // it.
    Walk(4.0f, 0.1f);
    EXPECT_EQ(taken->transform().GetChild(0).localPosition(), Vector3::zero());
    EXPECT_EQ(taken->transform().GetChild(0).localRotation(), Quaternion::identity());
}
