/*
 * Checks the milk porter's round: collect hay, feed the cows, collect milk, take it away, then
 * return to hay. Full hands end either collecting step, feeding moves on after a single search
 * whether or not a cow could eat, and empty hands end the delivery. Tests fill or clear the
 * inventory by hand instead of letting the porter walk, and use `SwitchState` to begin in the
 * middle of the round.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedPorterMilk.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedPorterMilkTest : public AssistantWorld {
protected:
    void SetUp() override
    {
        AssistantWorld::SetUp();
        porter = &MakeIdle("MilkPorter"); // item type MilkPack, one inventory of 4
        finder = porter->GetComponent<ModifiedPorterMilk>();
    }
    void Search()
    {
        // Clears the targets only; the state reached by the last search is where this one begins.
        porter->SetTargets({});
        finder->FindTargets(*porter);
    }
    /// A pen whose feed tray takes aFeed (on a tray of aFeedAction) and makes aProduct, with
    /// aProduced items on its produce tray of at most aMaximum.
    TestTray& MakePen(const char* aFeed, const char* aFeedAction, const char* aProduct, int aProduced, int aMaximum, Vector3 aPosition)
    {
        // The pen's two tray fields are relative paths to the children named "Feed" and "Produce",
        // so the names in the paths and in the children must agree.
        GameObject& pen = Place(std::string(R"({"name": "Pen", "components": [{"type": "TestPen", "_startContainer": "./Feed#TestTray",
            "_endContainer": "./Produce#TestTray", "_productType": ")") + aProduct + R"(", "_maximumNumberOutputItems": )" +
                                    std::to_string(aMaximum) + R"(}], "children": [
            {"name": "Feed", "components": [{"type": "TestTray", "_actionType": ")" + aFeedAction + R"(", "_itemType": ")" + aFeed + R"("}]},
            {"name": "Produce", "position": [1, 0, 0], "components": [{"type": "TestTray", "_actionType": "Pickup", "_itemType": ")" +
                                    aProduct + R"("}]}]})",
                                aPosition);
        auto* produce = pen.transform().Find("Produce")->gameObject().GetComponent<TestTray>();
        // The items are MilkPack whatever aProduct says, so a pen of another product should be
        // made with aProduced 0, as the egg pen below is.
        for (int i = 0; i < aProduced; ++i)
            produce->AddItem(Spawn(ItemType::MilkPack));
        // The feed tray is returned because feeding targets that tray and not the pen.
        return *pen.transform().Find("Feed")->gameObject().GetComponent<TestTray>();
    }

    Assistant* porter = nullptr;
    ModifiedPorterMilk* finder = nullptr;
};

} // namespace

TEST_F(ModifiedPorterMilkTest, StartsByCollectingHayWithItsStatesInOrder)
{
    // Three states are checked by their position in the list; the hay state is recognised as the
    // current one.
    ASSERT_EQ(finder->AllStates().size(), 4u);
    EXPECT_NE(dynamic_cast<const FeedingCow*>(finder->AllStates()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const MilkProcessing*>(finder->AllStates()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const CollectingResourcesMilk*>(finder->AllStates()[2].get()), nullptr);
    EXPECT_TRUE(IsIn<CollectingResourcesHay>(*finder));
}

TEST_F(ModifiedPorterMilkTest, CollectingHayVisitsOneSourcePerFreePlace)
{
    std::vector<ItemContainer*> sources;
    for (int i = 0; i < 4; ++i)
        sources.push_back(&MakeSource("Agriculture_Hay", {-6.0f + 3.0f * static_cast<float>(i), 0.0f, 6.0f}));
    Give(*porter, ItemType::Agriculture_Hay, 1);

    Search();
    // 4 places - 1 held = 3 free, so the first three sources are taken in the order they were
    // placed and the fourth is left out.
    ASSERT_EQ(porter->Targets().size(), 3u) << "held 1 of 4";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(IsTarget(*porter, i, *sources[i]));
    EXPECT_TRUE(IsIn<CollectingResourcesHay>(*finder));

    // 1 + 3 = 4 fills the hands: nothing more to fetch, and the same search switches to feeding.
    Give(*porter, ItemType::Agriculture_Hay, 3);
    Search();
    EXPECT_TRUE(porter->Targets().empty());
    EXPECT_TRUE(IsIn<FeedingCow>(*finder));
}

TEST_F(ModifiedPorterMilkTest, FeedingGoesToEveryCowThatCanEatAndMakesMilk)
{
    // The first two pens have room for produce (0 and 1 of 2). Each of the other four fails one
    // condition, named beside it.
    TestTray& hungry = MakePen("Agriculture_Hay", "Place", "MilkPack", 0, 2, {-6.0f, 0.0f, 0.0f});
    TestTray& alsoHungry = MakePen("Agriculture_Hay", "Place", "MilkPack", 1, 2, {-3.0f, 0.0f, 0.0f});
    MakePen("Agriculture_Hay", "Place", "MilkPack", 2, 2, {0.0f, 0.0f, 0.0f});          // produce tray full
    MakePen("Agriculture_Hay", "Place", "Agriculture_Eggs", 0, 2, {3.0f, 0.0f, 0.0f});  // makes eggs
    MakePen("Agriculture_Wheat", "Place", "MilkPack", 0, 2, {6.0f, 0.0f, 0.0f});        // eats wheat
    MakePen("Agriculture_Hay", "Pickup", "MilkPack", 0, 2, {0.0f, 0.0f, 6.0f});         // no feed input
    Give(*porter, ItemType::Agriculture_Hay, 4);
    finder->SwitchState<FeedingCow>();

    Search();
    ASSERT_EQ(porter->Targets().size(), 2u);
    EXPECT_TRUE(IsTarget(*porter, 0, hungry));
    EXPECT_TRUE(IsTarget(*porter, 1, alsoHungry));
    // The search only plans the visits. The hay must still be in hand, although the state has
    // already moved on to milk.
    EXPECT_EQ(porter->GetCurrentInventoryCapacity(), 4);
    EXPECT_TRUE(IsIn<CollectingResourcesMilk>(*finder));
}

TEST_F(ModifiedPorterMilkTest, WithFullHandsAndNoCowAbleToEatTheHayIsThrownAway)
{
    struct Case {
        int held;
        int heldAfter;
    };
    // Only a full load is thrown away: 4 held becomes 0, while 3 held stays 3 because there is
    // still a free place. Both cases move on to milk.
    for (const Case test : {Case{4, 0}, Case{3, 3}}) {
        porter->ClearInventory();
        Give(*porter, ItemType::Agriculture_Hay, test.held);
        // Set again for each case, since the search before it left the feeding state.
        finder->SwitchState<FeedingCow>();
        Search();
        EXPECT_TRUE(porter->Targets().empty());
        EXPECT_EQ(porter->GetCurrentInventoryCapacity(), test.heldAfter) << "held " << test.held;
        EXPECT_TRUE(IsIn<CollectingResourcesMilk>(*finder));
    }
}

TEST_F(ModifiedPorterMilkTest, CollectingMilkVisitsMilkTraysWhateverTheyHoldThenTakesTheMilkAway)
{
    // An empty tray is visited too, so the amount of milk on a tray plays no part in the choice.
    TestTray& emptyTray = MakeTray("Pickup", "MilkPack", {-4.0f, 0.0f, 0.0f});
    TestTray& fullTray = MakeFilledTray("Pickup", "MilkPack", ItemType::MilkPack, 2, {4.0f, 0.0f, 0.0f});
    MakeTray("Place", "MilkPack", {0.0f, 0.0f, 6.0f}, 5); // limited: never a drop point for milk
    TestTray& drop = MakeTray("Place", "MilkPack", {0.0f, 0.0f, -6.0f});
    finder->SwitchState<CollectingResourcesMilk>();

    Search();
    ASSERT_EQ(porter->Targets().size(), 2u);
    EXPECT_TRUE(IsTarget(*porter, 0, emptyTray));
    EXPECT_TRUE(IsTarget(*porter, 1, fullTray));

    Give(*porter, ItemType::MilkPack, 4);
    // With 4 of 4 held this search switches to processing; the next one, run from that state, is
    // the one checked for the drop point.
    Search();
    EXPECT_TRUE(IsIn<MilkProcessing>(*finder));
    Search();
    ASSERT_EQ(porter->Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(*porter, 0, drop));

    // Empty hands stand for milk that has been delivered.
    porter->ClearInventory();
    Search();
    EXPECT_TRUE(porter->Targets().empty());
    EXPECT_TRUE(IsIn<CollectingResourcesHay>(*finder)) << "no milk left: back to the hay";
}
