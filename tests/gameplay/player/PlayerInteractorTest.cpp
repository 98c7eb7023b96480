/*
 * Plays a player standing at or walking up to sources and stations, and checks when items change
 * hands. Staying in a source's trigger starts a fill of the action bar, and an item arrives when
 * the fill completes after one second; leaving, disabling or a full pile ends that cycle. A test
 * places its objects, spawns the player, calls StartLoop and then runs frames. Teleport needs a
 * step before triggers notice the new place, because the physics body follows the transform only
 * then.
 */
#include "PlayerWorldFixture.h"

#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIOpacityGroup.h"
#include "production/containers/ItemContainer.h"
#include "progression/widgets/UI_UpgradeStation.h"
#include "support/AllocationCounter.h"

#include <vector>

using namespace Engine;
using PlayerWorld::Frame;
using PlayerWorld::PlayerWorldTest;

namespace {

// Absorbs the rounding that builds up when elapsed time is summed frame by frame.
constexpr float Epsilon = 1e-3f;

class PlayerInteractorTest : public PlayerWorldTest {
protected:
    /// Moves the player by code (the kinematic body follows at the next step).
    void Teleport(Vector3 aPosition) { interactor->transform().SetPosition(aPosition); }

    /// Runs until the player carries aCount items or aLimit seconds pass; returns the
    /// seconds each new item arrived after the start.
    std::vector<float> ArrivalTimes(int aCount, float aLimit)
    {
        std::vector<float> times;
        // Items carried at the start get no time of their own. Two items that arrive in the same
        // frame are both recorded, with equal times, and the times are exact to one frame.
        int carried = Carried();
        for (float elapsed = 0.0f; elapsed < aLimit && carried < aCount;) {
            world.Step(Frame);
            elapsed += Frame;
            for (; carried < Carried(); ++carried)
                times.push_back(elapsed);
        }
        return times;
    }

    /// An upgrade station's panel with a trigger of aSize around aPosition.
    UI_UpgradeStation& PlaceStation(Vector3 aPosition, Vector3 aSize)
    {
        GameObject& station = FromJson(R"({"name": "Station", "template": "UI/UpgradeStation/UpgradeStation",
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [)" +
                                       std::to_string(aSize.x) + ", " + std::to_string(aSize.y) + ", " + std::to_string(aSize.z) + "]}]}");
        station.transform().SetParent(&stage->transform());
        // Set after the parent, so that aPosition holds in world space whatever the stage's own
        // transform is.
        station.transform().SetPosition(aPosition);
        return *station.GetComponent<UI_UpgradeStation>();
    }
    [[nodiscard]] static float PanelAlpha(const UI_UpgradeStation& aStation)
    {
        return aStation.GetComponent<UIOpacityGroup>()->alpha();
    }

    /// Puts aCount wheat on the player's back.
    void Load(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            interactor->AddToInventory(Spawn(ItemType::Agriculture_Wheat));
        // Leaves the flights time to end, so the stack lies on the back before a test relies on
        // its reach.
        RunSeconds(0.2f);
    }
};

} // namespace

TEST_F(PlayerInteractorTest, HoldingPositionAtAPlainSourceFillsTheStackAtOneItemPerSecondUntilItIsFull)
{
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    StartLoop();
    ASSERT_EQ(interactor->GetInventoryCapacity(), 10);

    const std::vector<float> times = ArrivalTimes(10, 15.0f);
    ASSERT_EQ(times.size(), 10u);
    for (size_t i = 1; i < times.size(); ++i) {
        const float interval = times[i] - times[i - 1];
        EXPECT_GE(interval, 1.0f - Epsilon) << "item " << i;
        EXPECT_LE(interval, 1.0f + Frame + Epsilon) << "one second, and at most one physics step to start the next fill";
    }
    // Three more seconds would be enough for two further items if a full pile still let fills
    // start.
    RunSeconds(3.0f);
    EXPECT_EQ(Carried(), 10);
    EXPECT_FALSE(bar->IsFilling()) << "full: no fill runs";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_FALSE(interactor->IsInteracting());
    for (Item* item : interactor->Inventories()[0]->CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Eggs);
}

TEST_F(PlayerInteractorTest, WalkingOutBeforeTheBarFillsTakesNothingAndReenteringStartsAFullFill)
{
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    StartLoop();
    ASSERT_TRUE(interactor->IsInteracting());

    Teleport({6.0f, 0.0f, 0.0f});
    // The first frame moves the body out of the trigger; the second leaves room for the exit to
    // take effect.
    world.RunFrames(2, Frame);
    EXPECT_FALSE(interactor->IsInteracting());
    EXPECT_FALSE(bar->IsFilling());
    RunSeconds(2.0f);
    EXPECT_EQ(Carried(), 0) << "the dropped fill never completes";

    Teleport({0.0f, 0.0f, 0.0f});
    world.Step(Frame);
    // Together with the step before, 0.92 s have passed since the return, so a fresh fill is not
    // done yet. The next 0.2 s make it 1.12 s, enough for one item but not for two.
    RunSeconds(0.9f);
    EXPECT_EQ(Carried(), 0) << "the new fill starts from empty";
    RunSeconds(0.2f);
    EXPECT_EQ(Carried(), 1);
}

TEST_F(PlayerInteractorTest, TwoSourcesInReachShareOneTimer)
{
    Place("Sources/ItemSource", {-0.5f, 0.0f, 0.0f});
    Place("Sources/ItemSource", {0.5f, 0.0f, 0.0f}, R"({"#ItemContainer": {"_itemType": "Tomato"}})");
    SpawnPlayer();
    StartLoop();
    EXPECT_EQ(interactor->TriggerCount(), 2);
    RunSeconds(3.0f);
    // Separate timers would have brought about twice as many items in these three seconds.
    EXPECT_EQ(Carried(), 3) << "one exchange at a time, whichever source is reported first";
}

TEST_F(PlayerInteractorTest, OnlyTheBodyReachesTriggersNotTheMagnetOrTheCarriedStack)
{
    // The source lies inside the magnet's reach (2.5 each way) but out of the body's (0.4).
    Place("Sources/ItemSource", {3.0f, 0.0f, 0.0f});
    SpawnPlayer();
    StartLoop();
    Load(4);
    // The station's trigger reaches the stack on the player's back but not the body.
    UI_UpgradeStation& station = PlaceStation({0.0f, 1.85f, -1.25f}, {1.0f, 1.5f, 1.5f});
    RunSeconds(2.0f);
    const Bounds stationReach = station.GetComponent<BoxCollider>()->bounds();
    // These checks prove the set-up: stack and magnet really overlap the triggers and the body
    // does not. Without them a trigger count of 0 could merely mean that nothing was near.
    ASSERT_TRUE(interactor->Inventories()[0]->CurrentItems()[0]->GetComponent<BoxCollider>()->bounds().Intersects(stationReach));
    ASSERT_FALSE(interactor->GetComponent<BoxCollider>()->bounds().Intersects(stationReach));
    const Bounds magnetReach = interactor->transform().Find("Magnet")->gameObject().GetComponent<BoxCollider>()->bounds();
    // Relies on the source being the stage's first child, so it has to be placed before anything
    // else.
    ASSERT_TRUE(magnetReach.Intersects(stage->transform().GetChild(0).gameObject().GetComponent<BoxCollider>()->bounds()));
    EXPECT_EQ(Carried(), 4) << "nothing taken from the source";
    EXPECT_EQ(interactor->TriggerCount(), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(station), 0.0f);

    Teleport({0.0f, 0.0f, -0.7f});
    RunSeconds(0.5f);
    EXPECT_EQ(interactor->TriggerCount(), 1) << "body and stack in the station count once";
    EXPECT_FLOAT_EQ(PanelAlpha(station), 1.0f);

    Teleport({0.0f, 0.0f, 0.3f}); // the stack still reaches in, the body does not
    RunSeconds(0.5f);
    EXPECT_EQ(interactor->TriggerCount(), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(station), 0.0f);
}

TEST_F(PlayerInteractorTest, DisablingDropsTheRunningFillAndSkipsEveryRuleUntilEnabled)
{
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    UI_UpgradeStation& station = PlaceStation({4.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    SpawnPlayer();
    StartLoop();
    RunSeconds(0.5f);
    ASSERT_TRUE(bar->IsFilling());

    interactor->Disable();
    EXPECT_FALSE(interactor->IsInteracting());
    EXPECT_FALSE(bar->IsFilling());
    RunSeconds(2.0f);
    EXPECT_EQ(Carried(), 0);
    Teleport({4.0f, 0.0f, 0.0f});
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(PanelAlpha(station), 0.0f) << "a disabled interactor shows no panel";

    Teleport({0.0f, 0.0f, 0.0f});
    // Brings the body back to the source while still disabled. The entry is then over when Enable
    // is called, and the fill has to start from the ongoing stay.
    world.Step(Frame);
    interactor->Enable();
    RunSeconds(1.1f);
    EXPECT_EQ(Carried(), 1) << "the next stay starts a fill";
}

TEST_F(PlayerInteractorTest, TheDropButtonShowsWhileTheCharacterCarriesSomething)
{
    SpawnPlayer({20.0f, 0.0f, 0.0f});
    StartLoop();
    struct Step {
        const char* action;
        bool shown;
        bool carrying;
    };
    // The steps build on each other, so their order matters: removing the wheat leaves the eggs,
    // and the button may disappear only once those are gone too.
    const Step steps[] = {
        {"pick up wheat", true, true},     {"pick up eggs", true, true},
        {"remove the wheat", true, true},  {"remove wheat not carried", true, true},
        {"remove the eggs", false, false}, {"pick up wheat", true, true},
        {"clear", false, false},
    };
    EXPECT_FALSE(interactor->IsDropButtonShown());
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "pick up wheat")
            interactor->AddToInventory(Spawn(ItemType::Agriculture_Wheat));
        else if (action == "pick up eggs")
            interactor->AddToInventory(Spawn(ItemType::Agriculture_Eggs));
        else if (action == "remove the wheat" || action == "remove wheat not carried")
            interactor->RemoveFromInventory(ItemType::Agriculture_Wheat, true, 0);
        else if (action == "remove the eggs")
            interactor->RemoveFromInventory(ItemType::Agriculture_Eggs, true, 0);
        else
            interactor->ClearInventory();
        RunSeconds(0.2f);
        EXPECT_EQ(interactor->IsDropButtonShown(), step.shown) << step.action;
        EXPECT_EQ(animator->GetBool("IsCarrying"), step.carrying) << step.action;
    }
}

TEST_F(PlayerInteractorTest, ExchangesWithoutAnActionBarAreReportedOnceAndNeverStart)
{
    GameObject::Destroy(&bar->gameObject());
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    SpawnPlayer();
    // Opened before the loop starts, so that a report made in the very first frames is counted.
    ScopedLogCapture log;
    StartLoop();
    RunSeconds(2.0f);
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(interactor->IsInteracting());
    int reports = 0;
    for (const ScopedLogCapture::Line& line : log.Lines())
        reports += line.text.find("no UI_ActionBar") != std::string::npos ? 1 : 0;
    // The player stands in the trigger for about 100 frames, so a report per attempt would show up
    // as many lines.
    EXPECT_EQ(reports, 1);
}

TEST_F(PlayerInteractorTest, StandingAtASourceAllocatesNothingOnceThePileHasBeenFull)
{
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    SpawnPlayer();
    StartLoop();
    // Warm-up: filling the pile once lets its storage grow to full size, so the counts below
    // measure steady running and not first use.
    ArrivalTimes(10, 12.0f);
    ASSERT_EQ(Carried(), 10);
    {
        // Full: every stay is refused.
        TestSupport::AllocationCounter counter;
        world.RunFrames(50, Frame);
        EXPECT_EQ(counter.Count(), 0u);
    }
    // The pile's anchor keeps the room its items took, so the next round reuses it.
    interactor->ClearInventory();
    {
        // Stays, fills and two exchanges.
        TestSupport::AllocationCounter counter;
        // At one second per fill, 2.5 s hold two complete exchanges and part of a third.
        RunSeconds(2.5f);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(Carried(), 2);
}

TEST_F(PlayerInteractorTest, AScriptedWalkToAGrowingBedHarvestsOneItemPerRegrowthUntilFull)
{
    ItemContainer& bed =
        *Place("Sources/WheatBed", {0.0f, 0.0f, 0.0f}, R"({"Growth#ItemContainerModifaer": {"_delayTime": 2}})").GetComponent<ItemContainer>();
    SpawnPlayer({0.0f, 0.0f, -8.0f}, R"({"Origin/Back#Inventory": {"_capacity": 3}})");
    StartLoop();

    Steer({0.0f, 0.5f});
    // Walks until the player is within 0.3 of the bed's centre; the cap of 200 frames, 4 s, ends
    // the loop if the player gets stuck.
    for (int frame = 0; frame < 200 && PlayerPosition().z < -0.3f; ++frame)
        world.Step(Frame);
    ReleaseStick();
    world.Step(Frame);
    ASSERT_GE(PlayerPosition().z, -0.3f);
    ASSERT_LT(PlayerPosition().z, 0.5f);
    EXPECT_EQ(interactor->TriggerCount(), 1);

    const std::vector<float> times = ArrivalTimes(3, 20.0f);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i) {
        // Regrowth (2 s, reopening in the frame after the countdown passes 0), then a full fill.
        EXPECT_GE(times[i] - times[i - 1], 3.0f - Epsilon) << "harvest " << i;
        // Regrowth of 2 s plus a fill of 1 s makes 3 s; the upper bound allows four frames, 0.08
        // s, for the hand-over between the two.
        EXPECT_LE(times[i] - times[i - 1], 3.0f + 4.0f * Frame) << "harvest " << i;
    }
    // Six seconds would fit two more rounds of regrowth and fill, so a pile that ignored its
    // capacity of 3 would show it here.
    RunSeconds(6.0f);
    EXPECT_EQ(Carried(), 3) << "full: the ripe bed waits";
    EXPECT_FALSE(bed.IsInteracting());
    EXPECT_FALSE(bar->IsFilling());
    for (Item* item : interactor->Inventories()[0]->CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Wheat);
}
