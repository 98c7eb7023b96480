/*
 * Checks how an Interactor spreads carried items over several Inventory piles and how the number
 * it holds drives the animator's carrying flags. The fixture's carrier has two piles of two
 * places: items fill the first pile before the second, while searches and removals begin with the
 * second. Tests spawn items, hand them over, and compare the returned pointers, the piles and the
 * animator's state.
 */
#include "gameplay/items/ItemWorldFixture.h"

using namespace Engine;
using ItemWorld::ItemWorldTest;

namespace {

class InteractorTest : public ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        GameObject& carrier = MakeCarrier({}, {2, 2});
        interactor = carrier.GetComponent<Interactor>();
        animator = carrier.GetComponent<Animator>();
    }
    // The index is not checked, so it must name an existing pile: 0 or 1 for this carrier.
    [[nodiscard]] Inventory& Pile(int aIndex) const { return *interactor->Inventories()[static_cast<size_t>(aIndex)]; }

    Interactor* interactor = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(InteractorTest, TheThirdItemGoesToTheSecondPileWhichRemovalsSearchFirst)
{
    Item& firstWheat = Spawn(ItemType::Agriculture_Wheat);
    Item& eggs = Spawn(ItemType::Agriculture_Eggs);
    Item& secondWheat = Spawn(ItemType::Agriculture_Wheat);
    interactor->AddToInventory(firstWheat);
    interactor->AddToInventory(eggs);
    EXPECT_EQ(interactor->AddToInventory(secondWheat), &secondWheat);
    EXPECT_EQ(Pile(0).CurrentItems(), (std::vector<Item*>{&firstWheat, &eggs}));
    EXPECT_EQ(Pile(1).CurrentItems(), (std::vector<Item*>{&secondWheat}));

    EXPECT_EQ(interactor->FindItemInInventory(ItemType::Agriculture_Wheat, 0), &secondWheat);
    // The second pile gives up its wheat first. With none left there, the next call goes on to the
    // first pile and takes the wheat lying under the eggs.
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Agriculture_Wheat, false, 0), &secondWheat);
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Agriculture_Wheat, false, 0), &firstWheat);
}

TEST_F(InteractorTest, CapacitiesAddUpAndTheCountCoversEveryPile)
{
    EXPECT_EQ(interactor->GetInventoryCapacity(), 4);
    for (int i = 0; i < 3; ++i)
        interactor->AddToInventory(Spawn(ItemType::Tomato));
    // Despite its name this is the number of items held, 3 of 4 places here, so one more still
    // fits.
    EXPECT_EQ(interactor->GetCurrentInventoryCapacity(), 3);
    EXPECT_TRUE(interactor->CheckInventoryAvailability());
    interactor->AddToInventory(Spawn(ItemType::Tomato));
    EXPECT_FALSE(interactor->CheckInventoryAvailability());
}

TEST_F(InteractorTest, AFullCarrierRefusesAndTheItemStaysWhereItLay)
{
    for (int i = 0; i < 4; ++i)
        interactor->AddToInventory(Spawn(ItemType::Tomato));
    Item& extra = Spawn(ItemType::Tomato);
    extra.transform().SetPosition({7.0f, 0.0f, 7.0f});
    EXPECT_EQ(interactor->AddToInventory(extra), nullptr);
    EXPECT_EQ(extra.transform().parent(), nullptr);
    // Gives a movement towards the carrier time to show, in case the refused item had been sent on
    // its way.
    RunSeconds(0.2f);
    EXPECT_EQ(extra.transform().position(), Vector3(7.0f, 0.0f, 7.0f));
}

TEST_F(InteractorTest, RemovalFiltersByStageAsFindDoesAndANegativeStageMeansAny)
{
    Item& raised = Spawn(ItemType::Juice_Orange);
    // Puts this item at stage 1, so that the stage is all that tells it from the plain one.
    raised.TryUpgrade(1);
    Item& plain = Spawn(ItemType::Juice_Orange);
    interactor->AddToInventory(raised);
    interactor->AddToInventory(plain);

    EXPECT_EQ(interactor->FindItemInInventory(ItemType::Juice_Orange, 1), &raised);
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Juice_Orange, false, 1), &raised);
    // The plain juice is still carried, but its stage does not match, so the result is null and
    // not the nearest item of that type.
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Juice_Orange, false, 1), nullptr);
    EXPECT_EQ(interactor->FindItemInInventory(ItemType::Juice_Orange, -1), &plain);
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Juice_Orange, false, -1), &plain);
}

TEST_F(InteractorTest, CarryingStartsWithTheFirstItemAndTheLastOneLeavingRestartsTheWalk)
{
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    interactor->AddToInventory(Spawn(ItemType::Pizza));
    EXPECT_TRUE(animator->GetBool("IsCarrying"));
    interactor->AddToInventory(Spawn(ItemType::Pizza));

    // The flags follow what is left after the removal: from two to one nothing changes, from one
    // to none carrying ends and the walk restarts.
    interactor->RemoveFromInventory(ItemType::Pizza, false, 0);
    EXPECT_TRUE(animator->GetBool("IsCarrying")) << "one is still carried";
    EXPECT_FALSE(animator->GetBool("RestartWalk"));
    interactor->RemoveFromInventory(ItemType::Pizza, false, 0);
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    EXPECT_TRUE(animator->GetBool("RestartWalk"));
}

TEST_F(InteractorTest, AFailedRemovalFromAnEmptyCarrierStillRestartsTheWalk)
{
    // Set by hand because nothing was ever carried. Seeing it cleared shows that the check for an
    // empty carrier runs even when the removal finds no item.
    animator->SetBool("IsCarrying", true);
    EXPECT_EQ(interactor->RemoveFromInventory(ItemType::Pizza, false, 0), nullptr);
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    EXPECT_TRUE(animator->GetBool("RestartWalk"));
}

TEST_F(InteractorTest, ClearingEmptiesEveryPileIntoThePoolAndStopsCarrying)
{
    std::vector<Item*> items;
    // Three items over piles of two leave both piles occupied, so clearing just one of them would
    // be noticed.
    for (ItemType type : {ItemType::Butter, ItemType::Pizza, ItemType::Agriculture_Hay})
        items.push_back(interactor->AddToInventory(Spawn(type)));
    interactor->ClearInventory();
    EXPECT_EQ(interactor->GetCurrentInventoryCapacity(), 0);
    for (Item* item : items) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        // The items are switched off and parked under the pooler, not destroyed, so the pointers
        // kept above can still be read.
        EXPECT_EQ(item->transform().parent(), &pooler->transform());
    }
    EXPECT_FALSE(animator->GetBool("IsCarrying"));
    EXPECT_TRUE(animator->GetBool("RestartWalk"));
}

TEST_F(InteractorTest, ACarrierWithoutAnAnimatorCarriesAllTheSame)
{
    // One object holds a single pile with one place and the Interactor, but no Animator. Adding,
    // removing and clearing each pass the point where the flags would be set, and must work
    // without them.
    Interactor& bare = *FromJson(R"({"name": "Bare", "components": [{"type": "Inventory", "_itemOrigin": ".", "_capacity": 1},
                                      {"type": "Interactor", "_inventories": ["."]}]})")
                            .GetComponent<Interactor>();
    Item& tomato = Spawn(ItemType::Tomato);
    EXPECT_EQ(bare.AddToInventory(tomato), &tomato);
    EXPECT_EQ(bare.RemoveFromInventory(ItemType::Tomato, true, 0), &tomato);
    bare.ClearInventory();
    EXPECT_EQ(bare.GetCurrentInventoryCapacity(), 0);
}
