/*
 * Checks the trips ModifiedLoader plans between a bread tray, a sales counter and an optional drop
 * point. The finder keeps a current state from one search to the next, and that state decides
 * where the trip unloads. Tests therefore call `Search` several times to play successive trips,
 * checking both the targets and the state left behind.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedLoader.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedLoaderTest : public AssistantWorld {
protected:
    void SetUp() override
    {
        // The base has to run first: it registers the component types and creates the stage that
        // the objects below are placed under.
        AssistantWorld::SetUp();
        pickup = &MakeFilledTray("Pickup", "Agriculture_Bread", ItemType::Agriculture_Bread, 3, {4.0f, 0.0f, 0.0f});
        counter = &MakeCounter("Agriculture_Bread", {-4.0f, 0.0f, 0.0f});
        loader = &MakeIdle("SalesLoader");
        finder = loader->GetComponent<ModifiedLoader>();
    }
    void Search()
    {
        // Clears the targets but not the finder's state, so each call counts as the next trip.
        loader->SetTargets({});
        finder->FindTargets(*loader);
    }

    TestTray* pickup = nullptr;
    TestCounter* counter = nullptr;
    Assistant* loader = nullptr;
    ModifiedLoader* finder = nullptr;
};

} // namespace

TEST_F(ModifiedLoaderTest, UnloadingTripsAlternateBetweenTheCounterAndTheDropPointBeginningWithTheCounter)
{
    TestTray& drop = MakeTray("Place", "Agriculture_Bread", {0.0f, 0.0f, 6.0f});
    ASSERT_EQ(finder->AllStates().size(), 2u);
    EXPECT_TRUE(IsIn<UnloadingForSaleState>(*finder));

    // Nobody walks during these searches, so the 3 loaves stay on the tray and only the state
    // changes the second target.
    const Component* expected[] = {counter, &drop, counter, &drop};
    for (const Component* unloading : expected) {
        Search();
        ASSERT_EQ(loader->Targets().size(), 2u);
        EXPECT_TRUE(IsTarget(*loader, 0, *pickup));
        EXPECT_TRUE(IsTarget(*loader, 1, *unloading));
    }
}

TEST_F(ModifiedLoaderTest, WithoutADropPointTheProcessingTripSwitchesBackToTheCounterWithoutATarget)
{
    // This first search uses up the sale trip; the second then runs as a processing trip and finds
    // no Place tray.
    Search();
    ASSERT_TRUE(IsIn<UnloadingForProcessingState>(*finder));
    Search();
    ASSERT_EQ(loader->Targets().size(), 1u) << "the pickup tray alone";
    EXPECT_TRUE(IsIn<UnloadingForSaleState>(*finder));
}

TEST_F(ModifiedLoaderTest, APickupTrayWithAsManyItemsAsAssistantsHeadingThereGivesNoTargetsAndKeepsTheState)
{
    // Three loaders heading for a tray of 3 items leave 3 - 3 = 0 for this one.
    for (float z : {-3.0f, 0.0f, 3.0f})
        MakeIdle("Loader", {2.0f, 0.0f, z}, R"("_itemType": "Agriculture_Bread")").SetTargets({Handle<GameObject>(&pickup->gameObject())});
    Search();
    EXPECT_TRUE(loader->Targets().empty());
    EXPECT_TRUE(IsIn<UnloadingForSaleState>(*finder));
}

TEST_F(ModifiedLoaderTest, WithoutACounterTheSaleTripStaysAndKeepsOnlyThePickup)
{
    // Removes the counter before the search without stepping a frame; the `counter` pointer must
    // not be used afterwards. Unlike a processing trip without a drop point, a sale trip without a
    // counter doesn't switch.
    GameObject::DestroyImmediate(&counter->gameObject());
    Search();
    ASSERT_EQ(loader->Targets().size(), 1u);
    EXPECT_TRUE(IsIn<UnloadingForSaleState>(*finder));
}
