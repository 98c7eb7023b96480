/*
 * Checks the egg porter's cycle of collecting, processing and counting. Choosing a laying tray
 * moves it from collecting to processing, where full hands are sent to a drop point and empty
 * hands lead on to counting. Counting returns to collecting if a drop tray is below the maximum,
 * or to processing if all of them are full. Since the state outlives each search, the tests search
 * step by step and check where the finder stands.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedPorterEgg.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedPorterEggTest : public AssistantWorld {
protected:
    ModifiedPorterEgg& FinderOf(Assistant& aAssistant) { return *aAssistant.GetComponent<ModifiedPorterEgg>(); }
    void Search(Assistant& aAssistant)
    {
        // Drops the previous result so the target count belongs to this search alone; the state
        // carries over.
        aAssistant.SetTargets({});
        FinderOf(aAssistant).FindTargets(aAssistant);
    }
};

} // namespace

TEST_F(ModifiedPorterEggTest, StartsCollectingWithTenEggsAsTheMaximum)
{
    Assistant& porter = MakeIdle("EggPorter");
    ModifiedPorterEgg& finder = FinderOf(porter);
    EXPECT_EQ(finder.MaximumNumberEggs(), 10);
    ASSERT_EQ(finder.AllStates().size(), 3u);
    EXPECT_TRUE(IsIn<CollectingResourcesEgg>(finder));
}

TEST_F(ModifiedPorterEggTest, APorterOfAnotherItemTypeLogsOnEverySearchAndNeverGetsATarget)
{
    // A well-filled wheat tray matches the porter's overridden type, so only the finder's
    // insistence on eggs can keep the targets empty.
    MakeFilledTray("Pickup", "Agriculture_Wheat", ItemType::Agriculture_Wheat, 5, {4.0f, 0.0f, 0.0f});
    Assistant& porter = MakeIdle("EggPorter", {}, R"("_itemType": "Agriculture_Wheat")");
    for (int search = 0; search < 3; ++search)
        Search(porter);
    // Lines are counted rather than looked up once, because the error has to appear on each of the
    // 3 searches. The text must match exactly.
    int errors = 0;
    for (const ScopedLogCapture::Line& line : log.Lines())
        errors += line.channel == LogChannel::Error && line.text == "Assistant don't have item type Eggs" ? 1 : 0;
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(porter.Targets().empty());
    EXPECT_TRUE(IsIn<CollectingResourcesEgg>(FinderOf(porter)));
}

TEST_F(ModifiedPorterEggTest, CollectsFromATrayWithMoreThanTwoEggsThenBringsAFullLoadToADropPoint)
{
    // Two eggs is the highest count still refused and 3 the lowest accepted, so the pair pins the
    // limit from both sides.
    MakeFilledTray("Pickup", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 2, {4.0f, 0.0f, -4.0f});
    TestTray& laying = MakeFilledTray("Pickup", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 3, {4.0f, 0.0f, 4.0f});
    TestTray& drop = MakeTray("Place", "Agriculture_Eggs", {-4.0f, 0.0f, 0.0f});
    Assistant& porter = MakeIdle("EggPorter");
    ModifiedPorterEgg& finder = FinderOf(porter);

    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, laying)) << "the tray with 2 eggs is passed over";
    EXPECT_TRUE(IsIn<EggProcessing>(finder));

    // The eggs are put straight into the hands, so the laying tray still holds 3 and would remain
    // a candidate if the porter were collecting.
    Give(porter, ItemType::Agriculture_Eggs, 4);
    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, drop));
    EXPECT_TRUE(IsIn<EggProcessing>(finder)) << "it stays while its hands are full";
}

TEST_F(ModifiedPorterEggTest, WithEveryTrayFullAnEmptyHandedPorterWaitsWithoutTargetsUntilOneDropsBelowTheMaximum)
{
    MakeFilledTray("Pickup", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 5, {4.0f, 0.0f, 0.0f});
    // Exactly 10 already counts as full, as does 12, so neither tray is below the maximum.
    TestTray& first = MakeFilledTray("Place", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 10, {-4.0f, 0.0f, -4.0f});
    MakeFilledTray("Place", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 12, {-4.0f, 0.0f, 4.0f});
    Assistant& porter = MakeIdle("EggPorter");
    ModifiedPorterEgg& finder = FinderOf(porter);
    finder.SwitchState<EggProcessing>();

    // Starting in processing, the first search moves to counting (false) and the second back to
    // processing (true); three such rounds show that the porter keeps waiting.
    const bool expectedInProcessing[] = {false, true, false, true, false, true};
    for (bool inProcessing : expectedInProcessing) {
        Search(porter);
        EXPECT_TRUE(porter.Targets().empty());
        EXPECT_EQ(IsIn<EggProcessing>(finder), inProcessing);
        EXPECT_EQ(IsIn<NumberEggsState>(finder), !inProcessing);
    }
    // The counting state (not the current one, processing) never decided to fill the storage.
    const NumberEggsState* counting = nullptr;
    // The states are held through base pointers, so the counting one is found by its dynamic type.
    for (const auto& state : finder.AllStates())
        if (const auto* typed = dynamic_cast<const NumberEggsState*>(state.get()))
            counting = typed;
    ASSERT_NE(counting, nullptr);
    EXPECT_FALSE(counting->IsPlaceStorage());

    // 10 - 1 = 9 eggs, just below the maximum. One search goes from processing to counting, the
    // next from counting to collecting, and the last one picks the tray of 5.
    first.ConsumeLast();
    Search(porter); // from processing, with room, on to counting
    Search(porter);
    EXPECT_TRUE(IsIn<CollectingResourcesEgg>(finder)) << "a tray at 9 eggs wants more";
    Search(porter);
    EXPECT_EQ(porter.Targets().size(), 1u);
}

TEST_F(ModifiedPorterEggTest, WithoutDropPointsCountingKeepsItsLastFindingAndGoesBackToCollecting)
{
    Assistant& porter = MakeIdle("EggPorter");
    ModifiedPorterEgg& finder = FinderOf(porter);
    // Enters counting directly, with no trays on the stage and no count made before.
    finder.SwitchState<NumberEggsState>();
    Search(porter);
    EXPECT_TRUE(IsIn<CollectingResourcesEgg>(finder));
}
