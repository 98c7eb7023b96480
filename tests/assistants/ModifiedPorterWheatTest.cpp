/*
 * Drives a wheat porter's target search by hand, one call at a time, against a small world of a
 * field, a hen and a drop tray. The finder holds a current state that decides what a search looks
 * for, and a search may also move it to another state. The tests therefore check targets and state
 * together after each call, and the order of the calls is part of what they check.
 */
#include "tests/assistants/AssistantWorld.h"

#include "assistants/ModifiedPorterWheat.h"

using namespace Engine;
using namespace AssistantTest;

namespace {

class ModifiedPorterWheatTest : public AssistantWorld {
protected:
    // Targets are emptied before each search, so an empty list afterwards means that this search
    // found nothing, not that old targets were kept.
    void Search(Assistant& aAssistant)
    {
        aAssistant.SetTargets({});
        aAssistant.GetComponent<ModifiedPorterWheat>()->FindTargets(aAssistant);
    }
    /// A hen: a wheat feed tray and an egg produce tray with room; returns the feed tray.
    TestTray& MakeHen(Vector3 aPosition)
    {
        // The container paths and the lookup of the feed tray below rely on the child names Feed
        // and Produce, so rename them together. The produce tray starts empty against a maximum of
        // 3 output items, which is the room the hen needs.
        GameObject& pen = Place(R"({"name": "Hen", "components": [{"type": "TestPen", "_startContainer": "./Feed#TestTray",
            "_endContainer": "./Produce#TestTray", "_productType": "Agriculture_Eggs", "_maximumNumberOutputItems": 3}], "children": [
            {"name": "Feed", "components": [{"type": "TestTray", "_actionType": "Place", "_itemType": "Agriculture_Wheat"}]},
            {"name": "Produce", "components": [{"type": "TestTray", "_actionType": "Pickup", "_itemType": "Agriculture_Eggs"}]}]})",
                                aPosition);
        return *pen.transform().Find("Feed")->gameObject().GetComponent<TestTray>();
    }
};

} // namespace

TEST_F(ModifiedPorterWheatTest, CollectsWheatFeedsTheHensThenTakesTheRestToProcessing)
{
    Assistant& porter = MakeIdle("WheatPorter");
    auto& finder = *porter.GetComponent<ModifiedPorterWheat>();
    ItemContainer& field = MakeSource("Agriculture_Wheat", {-4.0f, 0.0f, 4.0f});
    TestTray& hen = MakeHen({4.0f, 0.0f, 4.0f});
    TestTray& drop = MakeTray("Place", "Agriculture_Wheat", {0.0f, 0.0f, -6.0f});

    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 1u) << "one source, at most one per free place";
    EXPECT_TRUE(IsTarget(porter, 0, field));

    // Four items fill the hands. The next search only changes state; the one after it targets the
    // feed tray.
    Give(porter, ItemType::Agriculture_Wheat, 4);
    Search(porter);
    EXPECT_TRUE(IsIn<WheadFeedingChicken>(finder));
    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, hen));
    EXPECT_TRUE(IsIn<WheadFeedingChicken>(finder)) << "it stays while hens can eat";

    // This destroys the whole pen with its trays, so the reference hen must not be used from here
    // on.
    GameObject::DestroyImmediate(&hen.transform().parent()->gameObject());
    Search(porter);
    EXPECT_TRUE(porter.Targets().empty());
    EXPECT_TRUE(IsIn<WheatProcessing>(finder));
    Search(porter);
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, drop));
    // Unlike the feeding state, this one does not stay: the search that targets the drop tray
    // already moves the finder back to collecting.
    EXPECT_TRUE(IsIn<CollectingResourcesWheat>(finder));
}

TEST_F(ModifiedPorterWheatTest, AnEmptyHandedPorterAtTheHensGoesBackToCollecting)
{
    Assistant& porter = MakeIdle("WheatPorter");
    auto& finder = *porter.GetComponent<ModifiedPorterWheat>();
    MakeHen({4.0f, 0.0f, 4.0f});
    // The state is forced because a porter with nothing in hand would not get here by searching.
    // The hen has room, so the empty hands are what sends it back.
    finder.SwitchState<WheadFeedingChicken>();
    Search(porter);
    EXPECT_TRUE(porter.Targets().empty());
    EXPECT_TRUE(IsIn<CollectingResourcesWheat>(finder));
}

TEST_F(ModifiedPorterWheatTest, APorterOfAnotherItemTypeLogsOnEverySearchAndStillRunsItsStates)
{
    Assistant& porter = MakeIdle("WheatPorter", {}, R"("_itemType": "Tomato")");
    ItemContainer& bed = MakeSource("Tomato", {-4.0f, 0.0f, 4.0f});
    Search(porter);
    Search(porter);
    int errors = 0;
    // The error is counted by channel and exact text, so other log lines do not matter. Two
    // searches must give two errors: it is not reported just once.
    for (const ScopedLogCapture::Line& line : log.Lines())
        errors += line.channel == LogChannel::Error && line.text == "Assistant don't have item type Wheat" ? 1 : 0;
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(porter.Targets().size(), 1u);
    EXPECT_TRUE(IsTarget(porter, 0, bed));
}
