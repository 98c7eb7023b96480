/*
 * Takes a tomato porter through one full round: collecting while its hands have room, a change of
 * state once they are full, a drop target on the search after that, and collecting again once they
 * are empty. The finder keeps its state from one search to the next, so each step builds on the
 * one before.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedPorterTomato.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedPorterTomatoTest : public AssistantWorld {};

} // namespace

TEST_F(ModifiedPorterTomatoTest, FillsItsHandsAtTheBedsThenUnloadsAtAnUnlimitedDropPointAndComesBack)
{
    Assistant& porter = MakeIdle("TomatoPorter"); // item type Tomato, capacity 4
    auto& finder = *porter.GetComponent<ModifiedPorterTomato>();
    std::vector<ItemContainer*> beds;
    for (int i = 0; i < 5; ++i)
        beds.push_back(&MakeSource("Tomato", {-6.0f + 3.0f * static_cast<float>(i), 0.0f, 6.0f}));
    MakeTray("Place", "Tomato", {0.0f, 0.0f, -6.0f}, 3);
    TestTray& drop = MakeTray("Place", "Tomato", {4.0f, 0.0f, -6.0f});
    // The old targets are cleared first, so what is asserted comes from this search alone.
    const auto search = [&] {
        porter.SetTargets({});
        finder.FindTargets(porter);
    };

    search();
    ASSERT_EQ(porter.Targets().size(), 4u);
    EXPECT_TRUE(IsTarget(porter, 3, *beds[3]));
    EXPECT_TRUE(IsIn<CollectingResourcesTomato>(finder));

    // Full hands take two searches: the first switches state and leaves no target, the second
    // picks the tray.
    Give(porter, ItemType::Tomato, 4);
    search();
    EXPECT_TRUE(porter.Targets().empty());
    EXPECT_TRUE(IsIn<TomatoProcessing>(finder));
    search();
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, drop)) << "the limited tray is no drop point for it";

    porter.ClearInventory();
    search();
    EXPECT_TRUE(IsIn<CollectingResourcesTomato>(finder));
}
