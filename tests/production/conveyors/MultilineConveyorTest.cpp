/*
 * Tests conveyor segments that carry items along waypoints and pass them on. A segment keeps a
 * list of its items, and its path component keeps a record per moving item with the index of the
 * waypoint it is heading for. Moving a segment advances its items by frame time times speed.
 * Passing the last waypoint drops the record and fires an end-of-path callback; the item then
 * leaves the segment and goes to the next segment or a tray if there is one. The tests call the
 * moves themselves after stepping the world, since the step supplies the frame time.
 */
#include "production/conveyors/ConveyorWorldFixture.h"

#include "production/conveyors/FinishConveyor.h"
#include "production/conveyors/IntermediateConveyor.h"
#include "production/conveyors/MovingObjectByPoints.h"
#include "production/conveyors/StartConveyor.h"
#include "platform/log/LogConsole.h"

#include <stdexcept>

using namespace Engine;
using ConveyorWorld::ConveyorWorldTest;
using ConveyorWorld::Frame;

namespace {

/// A segment object at aPosition with its own path: aRole ("StartConveyor", ...) with
/// aFields, and waypoints at the given offsets from it.
std::string Segment(const std::string& aName, const std::string& aRole, Vector3 aPosition, std::initializer_list<Vector3> aPoints,
                    const std::string& aFields)
{
    // Two parallel lists are built in one pass: references such as "./P0" for the path component,
    // and child objects with the same names for them to resolve to. The shared index keeps both in
    // step, and their order is the order of travel.
    std::string points;
    std::string children;
    int index = 0;
    for (const Vector3& point : aPoints) {
        const std::string name = "P" + std::to_string(index);
        points += std::string(index > 0 ? ", " : "") + "\"./" + name + "\"";
        children += std::string(index > 0 ? ", " : "") + R"({"name": ")" + name + R"(", "position": [)" + std::to_string(point.x) + ", " +
                    std::to_string(point.y) + ", " + std::to_string(point.z) + "]}";
        ++index;
    }
    // The segment object is its own conveyor origin, so waypoint offsets and an item at local zero
    // share one space. aFields is pasted directly after a complete field, so it has to be empty or
    // begin with a comma.
    return R"({"name": ")" + aName + R"(", "position": [)" + std::to_string(aPosition.x) + ", " + std::to_string(aPosition.y) + ", " +
           std::to_string(aPosition.z) + R"(], "components": [{"type": "MovingObjectByPoints", "_points": [)" + points +
           R"(]}, {"type": ")" + aRole + R"(", "_conveyorOrigin": ".")" + aFields + "}], \"children\": [" + children + "]}";
}

class MultilineConveyorTest : public ConveyorWorldTest {
protected:
    /// A chain under "Stage": an input tray, a start segment from it, and an intermediate
    /// segment leading into a finish segment that drops into an output tray.
    void BuildChain()
    {
        // Start lies at z = -1 with waypoints at world z = 0 and 1. Middle runs from z = 0 to 1 at
        // x = 3, where End begins and goes on to z = 2, so an item handed over is already close to
        // End's origin. Start is not linked to Middle, so the two halves of the chain are
        // independent. Speed 2 moves an item 0.04 per 0.02-second frame.
        GameObject& chain = FromJson(R"({"name": "Chain", "children": [
            {"name": "InTray", "template": "Production/ConveyorContainer", "position": [0, 0, -2],
             "overrides": {"#ConveyorContainer": {"_actionType": "Place", "_itemType": "Agriculture_Wheat"}}},
            )" + Segment("Start", "StartConveyor", {0, 0.5f, -1}, {{0, 0, 1}, {0, 0, 2}},
                         R"(, "_startContainer": "../InTray#ConveyorContainer", "_conveyorSpeed": 2)") +
                                     ",\n" +
                                     Segment("Middle", "IntermediateConveyor", {3, 0.5f, 0}, {{0, 0, 1}},
                                             R"(, "_nextConveyorAfterMe": "../End#FinishConveyor", "_conveyorSpeed": 2)") +
                                     ",\n" +
                                     Segment("End", "FinishConveyor", {3, 0.5f, 1}, {{0, 0, 1}},
                                             R"(, "_finishContainter": "../OutTray#ConveyorContainer", "_conveyorSpeed": 2)") +
                                     R"(,
            {"name": "OutTray", "template": "Production/ConveyorContainer", "position": [3, 0, 2.5],
             "overrides": {"#ConveyorContainer": {"_actionType": "Pickup", "_itemType": "Agriculture_Wheat"}}}]})");
        chain.transform().SetParent(&stage->transform());
        inTray = chain.transform().Find("InTray")->GetComponent<ConveyorContainer>();
        outTray = chain.transform().Find("OutTray")->GetComponent<ConveyorContainer>();
        start = chain.transform().Find("Start")->GetComponent<StartConveyor>();
        middle = chain.transform().Find("Middle")->GetComponent<IntermediateConveyor>();
        end = chain.transform().Find("End")->GetComponent<FinishConveyor>();
        world.Step(Frame);
    }

    /// Frames in which the chain's owner would move every segment.
    void MoveFrames(int aFrames)
    {
        for (int frame = 0; frame < aFrames; ++frame) {
            world.Step(Frame);
            start->MovingItemsByConveyor();
            middle->MovingItemsByConveyor();
            end->MovingItemsByConveyor();
        }
    }

    /// An item put straight on aSegment at its origin.
    Item& OnSegment(MultilineConveyor& aSegment)
    {
        Item& item = Spawn(ItemType::Agriculture_Wheat);
        item.transform().SetParent(aSegment.ConveyorOrigin(), false);
        aSegment.AddItemToConveyor(item);
        return item;
    }

    // These stay null until BuildChain has run, so a test that uses the chain calls it first.
    ConveyorContainer* inTray = nullptr;
    ConveyorContainer* outTray = nullptr;
    StartConveyor* start = nullptr;
    IntermediateConveyor* middle = nullptr;
    FinishConveyor* end = nullptr;
};

} // namespace

TEST_F(MultilineConveyorTest, AnItemCloserThanATenthToItsWaypointHasArrivedAndDoesNotMoveThatFrame)
{
    // Arrival means strictly less than 0.1. At 0.099 the call is spent on switching to the next
    // waypoint, so the item stays at x = 0; at 0.1 it travels 0.5 x 0.02 = 0.01. The waypoint's
    // height of 7 is far from the item's 0.5 to show that height counts neither for the distance
    // nor for the movement.
    const struct {
        const char* name;
        float distance;
        bool moves;
    } cases[] = {
        {"exactly 0.1 away is still travelling", 0.1f, true},
        {"0.099 away has arrived", 0.099f, false},
        {"far away travels", 1.0f, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GameObject& path = FromJson(R"({"name": "Path", "components": [{"type": "MovingObjectByPoints", "_points": ["./A", "./B"]}],
            "children": [{"name": "A", "position": [)" + std::to_string(testCase.distance) +
                                    R"(, 7, 0]}, {"name": "B", "position": [5, 0, 0]}]})");
        auto& points = *path.GetComponent<MovingObjectByPoints>();
        Item& item = Spawn(ItemType::Agriculture_Wheat);
        item.transform().SetPosition({0.0f, 0.5f, 0.0f});
        world.Step(Frame);

        int ended = 0;
        const MovingPointsDelegate onEnd = [&ended](Item&) { ++ended; };
        points.Move(0.5f, item, onEnd);
        const Vector3 position = item.transform().position();
        ASSERT_EQ(points.ItemsPoints().size(), 1u);
        if (testCase.moves) {
            EXPECT_NEAR(position.x, 0.01f, 1e-6f) << "frame time x speed";
            EXPECT_EQ(points.ItemsPoints()[0].PointIndex, 0);
        } else {
            EXPECT_EQ(position.x, 0.0f);
            EXPECT_EQ(points.ItemsPoints()[0].PointIndex, 1) << "it heads for the next waypoint";
        }
        EXPECT_EQ(position.y, 0.5f) << "paths are flat: the waypoint's height is ignored";
        EXPECT_EQ(ended, 0);
        points.RemoveItemPoint(item);
        GameObject::Destroy(&path);
    }
}

TEST_F(MultilineConveyorTest, PassingTheLastWaypointDropsTheRecordAndCallsTheEndOfPath)
{
    // The single waypoint is 0.05 away, inside the 0.1 arrival distance, so one call both arrives
    // and runs out of waypoints.
    GameObject& path = FromJson(R"({"name": "Path", "components": [{"type": "MovingObjectByPoints", "_points": ["./A"]}],
        "children": [{"name": "A", "position": [0.05, 0, 0]}]})");
    auto& points = *path.GetComponent<MovingObjectByPoints>();
    Item& item = Spawn(ItemType::Agriculture_Wheat);
    world.Step(Frame);
    Item* ended = nullptr;
    const MovingPointsDelegate onEnd = [&ended](Item& aItem) { ended = &aItem; };
    points.Move(1.0f, item, onEnd);
    EXPECT_EQ(ended, &item);
    EXPECT_TRUE(points.ItemsPoints().empty());
}

TEST_F(MultilineConveyorTest, TakingFromTheStartTrayMovesTheLastPlacedItemOntoTheSegment)
{
    BuildChain();
    Item& bottom = Spawn(ItemType::Agriculture_Wheat);
    Item& top = Spawn(ItemType::Agriculture_Wheat);
    inTray->AddItem(bottom);
    inTray->AddItem(top);
    // The item leaves the tray's list at once but joins the segment's list after its flight, so
    // for a short time it is in neither.
    start->TakeItemFromStartContainer();
    EXPECT_EQ(inTray->CurrentItems(), std::vector<Item*>{&bottom});
    EXPECT_TRUE(start->ItemsOnConveyor().empty()) << "the item joins the segment when it gets there";
    RunSeconds(0.14f);
    EXPECT_EQ(start->ItemsOnConveyor(), std::vector<Item*>{&top});
    EXPECT_EQ(top.transform().parent(), start->ConveyorOrigin());
    EXPECT_EQ(top.transform().position(), start->ConveyorOrigin()->position());
    EXPECT_TRUE(start->IsStarted());

    inTray->RemoveItem(bottom);
    start->TakeItemFromStartContainer();
    RunSeconds(0.14f);
    EXPECT_EQ(start->ItemsOnConveyor().size(), 1u) << "an empty tray gives nothing";
}

TEST_F(MultilineConveyorTest, AStartSegmentLetsAnItemGoAtTheEndOfItsPath)
{
    BuildChain();
    Item& item = OnSegment(*start);
    // 60 frames at 0.04 cover 2.4, more than the 2 units from z = -1 to 1. The item stops within
    // 0.1 of the last waypoint, hence the tolerance below, and with no segment after this one it
    // stays there.
    MoveFrames(60);
    EXPECT_TRUE(start->ItemsOnConveyor().empty());
    EXPECT_TRUE(start->MovingPoints()->ItemsPoints().empty());
    EXPECT_NEAR(item.transform().position().z, 1.0f, 0.1f);
}

TEST_F(MultilineConveyorTest, AnIntermediateSegmentHandsItsItemsToTheFinishSegmentWhichDropsThemIntoItsTray)
{
    BuildChain();
    Item& item = OnSegment(*middle);
    // 30 frames allow 1.2 units for Middle's path of 1, so the item has changed segments but not
    // finished End's path. The 40 frames after that allow 1.6, enough to complete it.
    MoveFrames(30);
    EXPECT_TRUE(middle->ItemsOnConveyor().empty());
    EXPECT_EQ(end->ItemsOnConveyor(), std::vector<Item*>{&item});
    MoveFrames(40);
    EXPECT_TRUE(end->ItemsOnConveyor().empty());
    EXPECT_EQ(outTray->CurrentItems(), std::vector<Item*>{&item});
    EXPECT_EQ(item.transform().parent(), outTray->ItemOrigin());
}

TEST_F(MultilineConveyorTest, TheItemBehindOneThatLeavesMovesOnInTheNextFrame)
{
    BuildChain();
    Item& first = OnSegment(*middle);
    Item& second = OnSegment(*middle);
    second.transform().Translate({0.0f, 0.0f, -0.5f});
    // The first item is at the last waypoint: this pass takes it off the list.
    first.transform().SetPosition(middle->MovingPoints()->Points()[0]->position());
    world.Step(Frame);
    const Vector3 before = second.transform().position();
    // Taking an item off during the pass costs the one behind it this frame's travel, 0.04 units.
    middle->MovingItemsByConveyor();
    EXPECT_EQ(middle->ItemsOnConveyor(), std::vector<Item*>{&second});
    EXPECT_EQ(second.transform().position(), before) << "skipped in the pass its predecessor left";
    middle->MovingItemsByConveyor();
    EXPECT_NE(second.transform().position(), before);
}

TEST_F(MultilineConveyorTest, AnItemTakenOffASegmentEarlyStartsItsPathAfreshWhenItComesBack)
{
    BuildChain();
    Item& item = OnSegment(*start);
    // 35 frames cover about 1.4 units: beyond the first waypoint at 1, short of the second at 2.
    MoveFrames(35);
    ASSERT_EQ(start->MovingPoints()->ItemsPoints().size(), 1u);
    ASSERT_EQ(start->MovingPoints()->ItemsPoints()[0].PointIndex, 1) << "past the first waypoint";

    // Removal has to clear both the segment's list and the path record. A record left at index 1
    // would send the reused item straight to the second waypoint.
    start->RemoveItemFromConveyor(item);
    EXPECT_TRUE(start->ItemsOnConveyor().empty());
    EXPECT_TRUE(start->MovingPoints()->ItemsPoints().empty()) << "no stale waypoint is kept";

    // The pooled item comes back to the start of the same segment.
    item.transform().SetPosition(start->ConveyorOrigin()->position());
    start->AddItemToConveyor(item);
    MoveFrames(1);
    ASSERT_EQ(start->MovingPoints()->ItemsPoints().size(), 1u);
    EXPECT_EQ(start->MovingPoints()->ItemsPoints()[0].PointIndex, 0);
    EXPECT_GT(item.transform().position().z, start->ConveyorOrigin()->position().z);
    EXPECT_LT(item.transform().position().z, 0.0f) << "it heads for the first waypoint again";
}

TEST_F(MultilineConveyorTest, AddingAnItemTwiceKeepsOneEntryAndRemovingAnAbsentOneChangesNothing)
{
    BuildChain();
    Item& item = OnSegment(*middle);
    // A duplicate entry would let one pass move the same item twice.
    middle->AddItemToConveyor(item);
    EXPECT_EQ(middle->ItemsOnConveyor().size(), 1u);
    Item& stranger = Spawn(ItemType::Agriculture_Wheat);
    middle->RemoveItemFromConveyor(stranger);
    EXPECT_EQ(middle->ItemsOnConveyor().size(), 1u);
}

TEST_F(MultilineConveyorTest, BoostingAndInitialisingAnIntermediateSegmentReachTheSegmentAfterIt)
{
    BuildChain();
    // The values travel down the chain: a boost gives 1.5 x 3 = 4.5 on both segments and ending it
    // returns both to 1.5, though the calls address the intermediate segment alone.
    middle->Initialize(1.5f, 3);
    EXPECT_FLOAT_EQ(end->ConveyorSpeed(), 1.5f);
    EXPECT_EQ(end->CoefficientOfSpeedIncrease(), 3);
    middle->EnableBoost();
    EXPECT_FLOAT_EQ(middle->CurrentConveyorSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(end->CurrentConveyorSpeed(), 4.5f);
    middle->DisableBoost();
    EXPECT_FLOAT_EQ(middle->CurrentConveyorSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(end->CurrentConveyorSpeed(), 1.5f);
}

TEST_F(MultilineConveyorTest, InitialisingAnEndSegmentResetsItsTraysGrid)
{
    BuildChain();
    // An item on each tray moves its next slot past the first, so that the reset done by
    // Initialize is visible.
    inTray->AddItem(Spawn(ItemType::Agriculture_Wheat));
    outTray->AddItem(Spawn(ItemType::Agriculture_Wheat));
    start->Initialize(1.0f, 2);
    end->Initialize(1.0f, 2);
    EXPECT_EQ(inTray->NextItemPosition(), inTray->FirstItemPosition());
    EXPECT_EQ(outTray->NextItemPosition(), outTray->FirstItemPosition());
}

TEST_F(MultilineConveyorTest, AnIntermediateSegmentLeadingIntoAStartSegmentThrowsBeforeItsFirstFrame)
{
    BuildChain();
    middle->SetNextConveyorAfterMe(end);
    EXPECT_NO_THROW(middle->CheckChain());

    // Two different outcomes follow: the start segment without a tray logs an error while it is
    // created and carries on, whereas the wrong link throws from the first step. The capture
    // therefore has to be open before the objects are created.
    ScopedLogCapture log;
    GameObject& wrong = FromJson("{\"name\": \"Wrong\", \"children\": [" +
                                 Segment("Begin", "StartConveyor", {}, {{0, 0, 1}}, "") + ", " +
                                 Segment("Loop", "IntermediateConveyor", {}, {{0, 0, 1}}, R"(, "_nextConveyorAfterMe": "../Begin#StartConveyor")") +
                                 "]}");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "StartConveyor Begin: _startContainer is not set"));
    // Caught by hand so that the message can be compared; it starts with the name of the failing
    // object.
    try {
        world.Step(Frame);
        ADD_FAILURE() << "the chain check did not throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Loop The starting container cannot be used as a starting container");
    }
    EXPECT_THROW(wrong.transform().Find("Loop")->GetComponent<IntermediateConveyor>()->CheckChain(), std::logic_error);
    EXPECT_NO_THROW(world.Step(Frame)) << "the check runs once, before the first frame";
}
