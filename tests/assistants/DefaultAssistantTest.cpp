/*
 * Checks which places DefaultAssistant chooses for loaders and porters. Most tests lay out trays,
 * counters and sources, make an idle assistant, run one search by hand and read the result from
 * `Targets()`, where the pickup place comes first and the delivery place second. One test leaves
 * the assistant's own routine running and steps frames instead, to see the search repeat after a
 * refusal. Candidates that must lose are placed beside the right ones, so an empty or short list
 * has one clear cause.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/DefaultAssistant.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class DefaultAssistantTest : public AssistantWorld {
protected:
    // Leaves earlier targets in place, so a test that searches one assistant repeatedly has to
    // clear them first.
    static void Search(Assistant& aAssistant) { aAssistant.GetComponent<DefaultAssistant>()->FindTargets(aAssistant); }
};

} // namespace

TEST_F(DefaultAssistantTest, ALoaderWhosePickupItemsAreSpokenForGetsNoTargets)
{
    TestTray& pickup = MakeFilledTray("Pickup", "Agriculture_Bread", ItemType::Agriculture_Bread, 2, {4.0f, 0.0f, 0.0f});
    MakeCounter("Agriculture_Bread", {-4.0f, 0.0f, 0.0f});
    // Each of these loaders already has the tray as its target and so claims one item: 2 items
    // minus 2 claims leaves nothing for the third loader. The counter above is there so that a
    // missing delivery place can't explain the empty result.
    for (float z : {-3.0f, 3.0f})
        MakeIdle("Loader", {0.0f, 0.0f, z}).SetTargets({Handle<GameObject>(&pickup.gameObject())});
    Assistant& loader = MakeIdle("Loader");

    Search(loader);
    EXPECT_TRUE(loader.Targets().empty());
}

TEST_F(DefaultAssistantTest, ALoaderHeadsForAPickupTrayWithUnclaimedItemsThenForTheCounter)
{
    TestTray& pickup = MakeFilledTray("Pickup", "Agriculture_Bread", ItemType::Agriculture_Bread, 2, {4.0f, 0.0f, 0.0f});
    TestCounter& counter = MakeCounter("Agriculture_Bread", {-4.0f, 0.0f, 0.0f});
    // One claim against 2 items leaves one free, which is enough for the tray to be chosen.
    MakeIdle("Loader", {0.0f, 0.0f, 3.0f}).SetTargets({Handle<GameObject>(&pickup.gameObject())});
    Assistant& loader = MakeIdle("Loader");

    Search(loader);
    ASSERT_EQ(loader.Targets().size(), 2u);
    EXPECT_TRUE(IsTarget(loader, 0, pickup));
    EXPECT_TRUE(IsTarget(loader, 1, counter));
}

TEST_F(DefaultAssistantTest, ALoaderThatCarriesItemsTargetsTheCounterDirectly)
{
    // Three unclaimed items make this tray a valid pickup, so its absence from the targets is due
    // to the bread already in the loader's hands.
    MakeFilledTray("Pickup", "Agriculture_Bread", ItemType::Agriculture_Bread, 3, {4.0f, 0.0f, 0.0f});
    TestCounter& counter = MakeCounter("Agriculture_Bread", {-4.0f, 0.0f, 0.0f});
    Assistant& loader = MakeIdle("Loader");
    Give(loader, ItemType::Agriculture_Bread, 1);

    Search(loader);
    ASSERT_EQ(loader.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(loader, 0, counter));
}

TEST_F(DefaultAssistantTest, CandidatesOfOtherItemTypesOrActionsAreNeverChosen)
{
    // The three trays each miss one condition for the loader: wrong item type, wrong action, and
    // the right type and action but no items.
    MakeFilledTray("Pickup", "Agriculture_Eggs", ItemType::Agriculture_Eggs, 3, {4.0f, 0.0f, 0.0f});
    MakeFilledTray("Place", "Agriculture_Bread", ItemType::Agriculture_Bread, 3, {4.0f, 0.0f, 4.0f});
    MakeFilledTray("Pickup", "Agriculture_Bread", ItemType::Agriculture_Bread, 0, {4.0f, 0.0f, -4.0f});
    MakeCounter("Agriculture_Bread", {-4.0f, 0.0f, 0.0f});
    // The porter wants wheat, so this egg source must not attract it.
    MakeSource("Agriculture_Eggs", {-4.0f, 0.0f, 4.0f});
    Assistant& loader = MakeIdle("Loader");
    Assistant& porter = MakeIdle("Porter", {2.0f, 0.0f, 2.0f});

    Search(loader);
    Search(porter);
    EXPECT_TRUE(loader.Targets().empty()) << "no bread to pick up: an empty tray, a Place tray and eggs";
    EXPECT_TRUE(porter.Targets().empty()) << "no wheat source";
}

TEST_F(DefaultAssistantTest, APorterWithoutAnInputTrayKeepsTheSourceAloneAndSearchesAgainAfterItRefuses)
{
    ItemContainer& source = MakeSource("Agriculture_Wheat", {1.0f, 0.0f, 0.0f});
    // Made without `MakeIdle`, which would disable the routine: here the assistant has to search,
    // walk and exchange by itself while frames are stepped.
    Assistant& porter = MakeAssistant("Porter", {0.0f, 0.0f, 0.0f});
    world.Step(ItemWorld::Frame);

    ASSERT_TRUE(RunUntil([&] { return !porter.Targets().empty(); }, 1.0f));
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, source));
    ASSERT_TRUE(RunUntil([&] { return porter.Targets().empty(); }, 5.0f)) << "emptied after the last target refused";
    // The value compared here is the number of items held: 4 means the source went on giving until
    // the hands were full, and only then refused.
    EXPECT_EQ(porter.GetCurrentInventoryCapacity(), 4) << "it refused a full porter";
    ASSERT_TRUE(RunUntil([&] { return !porter.Targets().empty(); }, 1.0f)) << "and searched again";
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, source));
}

TEST_F(DefaultAssistantTest, APorterPairsASourceWithADropPointOfItsItemType)
{
    ItemContainer& source = MakeSource("Agriculture_Wheat", {4.0f, 0.0f, 0.0f});
    TestTray& drop = MakeTray("Place", "Agriculture_Wheat", {-4.0f, 0.0f, 0.0f});
    // Same item type as the drop point but the opposite action, so matching by type alone could
    // pick the wrong tray.
    MakeTray("Pickup", "Agriculture_Wheat", {-4.0f, 0.0f, 4.0f});
    Assistant& porter = MakeIdle("Porter");

    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 2u);
    EXPECT_TRUE(IsTarget(porter, 0, source));
    EXPECT_TRUE(IsTarget(porter, 1, drop));
}

TEST_F(DefaultAssistantTest, TheChoiceAmongCandidatesIsDrawnFromTheEnginesGenerator)
{
    std::vector<TestCounter*> counters;
    for (int i = 0; i < 4; ++i)
        counters.push_back(&MakeCounter("Agriculture_Bread", {-6.0f + 3.0f * static_cast<float>(i), 0.0f, 6.0f}));
    Assistant& loader = MakeIdle("Loader");
    // With bread in hand a search yields the counter alone, so target 0 is the drawn candidate.
    Give(loader, ItemType::Agriculture_Bread, 1);

    std::vector<const GameObject*> firstRun;
    std::vector<const GameObject*> secondRun;
    for (std::vector<const GameObject*>* run : {&firstRun, &secondRun}) {
        // Both runs start from the same seed; without this the second would continue the first
        // one's sequence and the comparison would fail.
        Random::InitState(42);
        for (int i = 0; i < 12; ++i) {
            loader.SetTargets({});
            Search(loader);
            run->push_back(loader.Targets().at(0).Get());
        }
    }
    EXPECT_EQ(firstRun, secondRun) << "one seed, one sequence";
    // Sorting comes after the comparison because it destroys the order of the draws. `unique`
    // drops only adjacent repeats, so it needs the sorted list: A A B B shrinks to A B, a distance
    // of 2, which passes.
    std::sort(firstRun.begin(), firstRun.end());
    EXPECT_GT(std::unique(firstRun.begin(), firstRun.end()) - firstRun.begin(), 1) << "not always the same counter";
}
