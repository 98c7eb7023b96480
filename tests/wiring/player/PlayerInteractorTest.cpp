#include "PlayerWorldFixture.h"

#include "gameplay/core/GameManager.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIOpacityGroup.h"
#include "production/containers/ItemContainer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "production/lines/FloorButton.h"
#include "production/lines/Line.h"
#include "production/lines/LineTypes.h"
#include "production/money/MoneyTypes.h"
#include "production/sales/CustomerContainer.h"
#include "production/sales/SalesTypes.h"
#include "production/sales/TrashBox.h"
#include "progression/areas/AreaTypes.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/widgets/UI_UnlockableAreaNGUI.h"
#include "progression/widgets/UI_UpgradeStation.h"
#include "support/AllocationCounter.h"

#include <string>
#include <vector>

using namespace Engine;
using PlayerWorld::Frame;
using PlayerWorld::PlayerWorldTest;

namespace {

constexpr float Epsilon = 1e-3f;

class PlayerInteractorTest : public PlayerWorldTest {
protected:
    void SetUp() override
    {
        PlayerWorldTest::SetUp();
        // The stage objects the player exchanges with, presses and pays at.
        TypeRegistry& registry = TypeRegistry::Instance();
        RegisterProductionLineTypes(registry);
        RegisterProductionSalesTypes(registry);
        RegisterProductionMoneyTypes(registry);
        RegisterProgressionAreaTypes(registry);
    }

    /// Moves the player by code (the kinematic body follows at the next step).
    void Teleport(Vector3 aPosition) { interactor->transform().SetPosition(aPosition); }

    /// Runs until the player carries aCount items or aLimit seconds pass; returns the
    /// seconds each new item arrived after the start.
    std::vector<float> ArrivalTimes(int aCount, float aLimit)
    {
        std::vector<float> times;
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
        RunSeconds(0.2f);
    }

    /// Puts one new item of aType, raised to aStage, on the player's back.
    void Carry(ItemType aType, int aStage = 0)
    {
        Item& item = Spawn(aType);
        if (aStage > 0) {
            ASSERT_TRUE(item.TryUpgrade(aStage));
        }
        ASSERT_NE(interactor->AddToInventory(item), nullptr);
    }
    /// The carried items' types, bottom first.
    [[nodiscard]] std::vector<ItemType> CarriedTypes() const
    {
        std::vector<ItemType> types;
        for (const Item* item : interactor->Inventories()[0]->CurrentItems())
            types.push_back(item->Type());
        return types;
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
    world.RunFrames(2, Frame);
    EXPECT_FALSE(interactor->IsInteracting());
    EXPECT_FALSE(bar->IsFilling());
    RunSeconds(2.0f);
    EXPECT_EQ(Carried(), 0) << "the dropped fill never completes";

    Teleport({0.0f, 0.0f, 0.0f});
    world.Step(Frame);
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
    ASSERT_TRUE(interactor->Inventories()[0]->CurrentItems()[0]->GetComponent<BoxCollider>()->bounds().Intersects(stationReach));
    ASSERT_FALSE(interactor->GetComponent<BoxCollider>()->bounds().Intersects(stationReach));
    const Bounds magnetReach = interactor->transform().Find("Magnet")->gameObject().GetComponent<BoxCollider>()->bounds();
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
    ScopedLogCapture log;
    StartLoop();
    RunSeconds(2.0f);
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(interactor->IsInteracting());
    int reports = 0;
    for (const ScopedLogCapture::Line& line : log.Lines())
        reports += line.text.find("no UI_ActionBar") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(PlayerInteractorTest, StandingAtASourceAllocatesNothingOnceThePileHasBeenFull)
{
    Place("Sources/ItemSource", {0.0f, 0.0f, 0.0f});
    SpawnPlayer();
    StartLoop();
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
        EXPECT_LE(times[i] - times[i - 1], 3.0f + 4.0f * Frame) << "harvest " << i;
    }
    RunSeconds(6.0f);
    EXPECT_EQ(Carried(), 3) << "full: the ripe bed waits";
    EXPECT_FALSE(bed.IsInteracting());
    EXPECT_FALSE(bar->IsFilling());
    for (Item* item : interactor->Inventories()[0]->CurrentItems())
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Wheat);
}

// --- Conveyor trays -----------------------------------------------------------------------------

namespace {

/// One carried item: its type and stage.
struct CarriedItem {
    ItemType type;
    int stage;
};

struct TrayCase {
    const char* name;
    const char* action;            ///< the tray's action type
    int onTray;                    ///< flour lying on the tray at the start
    std::vector<CarriedItem> carried;  ///< bottom first
    int capacity;                  ///< the player's pile
    bool fills;                    ///< the action bar runs while the player stands there
    int onTrayAfter;               ///< after one exchange time
    int carriedAfter;
};

class PlayerInteractorTrayTest : public PlayerInteractorTest, public testing::WithParamInterface<TrayCase> {};

constexpr CarriedItem Flour{ItemType::Agriculture_Flour, 0};
constexpr CarriedItem RaisedFlour{ItemType::Agriculture_Flour, 1};
constexpr CarriedItem Wheat{ItemType::Agriculture_Wheat, 0};

const TrayCase TrayCases[] = {
    {"APlaceEndTakesRawFlour", "Place", 0, {Flour, Flour}, 10, true, 1, 1},
    {"APlaceEndWithOnlyRaisedFlourKeepsTheBarHiddenAndTakesNothing", "Place", 0, {RaisedFlour, RaisedFlour}, 10, false, 0, 2},
    {"APlaceEndRefusesWhenTheTopMostFlourIsRaisedEvenWithRawFlourBelow", "Place", 0, {Flour, RaisedFlour}, 10, false, 0, 2},
    {"APlaceEndTakesTheTopMostFlourWhenItIsRawOverRaisedFlour", "Place", 0, {RaisedFlour, Flour}, 10, true, 1, 1},
    {"APlaceEndRefusesACarrierOfAnotherType", "Place", 0, {Wheat}, 10, false, 0, 1},
    {"APlaceEndRefusesAnEmptyHandedCarrier", "Place", 0, {}, 10, false, 0, 0},
    {"APickupEndGivesAnItemToACarrierWithRoom", "Pickup", 2, {}, 10, true, 1, 1},
    {"AnEmptyPickupEndKeepsTheBarHidden", "Pickup", 0, {}, 10, false, 0, 0},
    {"APickupEndKeepsTheBarHiddenForAFullCarrier", "Pickup", 2, {Wheat}, 1, false, 2, 1},
};

} // namespace

TEST_P(PlayerInteractorTrayTest, StandingAtATrayExchangesOnlyWhenItsPreconditionHolds)
{
    const TrayCase& c = GetParam();
    ConveyorContainer& tray =
        *Place("Production/ConveyorContainer", {0.0f, 0.0f, 0.0f},
               std::string(R"({"#ConveyorContainer": {"_actionType": ")") + c.action + R"(", "_itemType": "Agriculture_Flour"}})")
             .GetComponent<ConveyorContainer>();
    for (int i = 0; i < c.onTray; ++i)
        tray.AddItem(Spawn(ItemType::Agriculture_Flour));
    SpawnPlayer({0.0f, 0.0f, 0.0f}, R"({"Origin/Back#Inventory": {"_capacity": )" + std::to_string(c.capacity) + "}}");
    for (const CarriedItem& carried : c.carried)
        Carry(carried.type, carried.stage);
    StartLoop();

    RunSeconds(0.5f); // 0.8 s in the tray
    EXPECT_EQ(bar->IsFilling(), c.fills);
    EXPECT_EQ(interactor->IsInteracting(), c.fills);
    RunSeconds(0.5f); // one exchange done, the next under way
    EXPECT_EQ(static_cast<int>(tray.CurrentItems().size()), c.onTrayAfter);
    EXPECT_EQ(Carried(), c.carriedAfter);
}

INSTANTIATE_TEST_SUITE_P(Trays, PlayerInteractorTrayTest, testing::ValuesIn(TrayCases),
                         [](const testing::TestParamInfo<TrayCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(PlayerInteractorTest, StandingAtAPlaceEndWithOnlyRaisedItemsOfItsTypeNeverPlacesOne)
{
    ConveyorContainer& tray =
        *Place("Production/ConveyorContainer", {0.0f, 0.0f, 0.0f}, R"({"#ConveyorContainer": {"_itemType": "Agriculture_Flour"}})")
             .GetComponent<ConveyorContainer>();
    SpawnPlayer();
    Carry(ItemType::Agriculture_Flour, 1);
    Carry(ItemType::Agriculture_Flour, 1);
    StartLoop();
    for (int frame = 0; frame < 250; ++frame) {
        world.Step(Frame);
        ASSERT_FALSE(bar->IsFilling()) << "frame " << frame;
    }
    EXPECT_TRUE(tray.CurrentItems().empty());
    EXPECT_EQ(Carried(), 2);
}

// --- Customer counters ----------------------------------------------------------------------------

namespace {

struct CounterCase {
    const char* name;
    std::vector<ItemType> carried; ///< bottom first
    bool isClosed;
    bool fills;
    int onCounterAfter; ///< after one exchange time
    std::vector<ItemType> carriedAfter;
    bool dropShownAfter;
};

class PlayerInteractorCounterTest : public PlayerInteractorTest, public testing::WithParamInterface<CounterCase> {};

constexpr ItemType Bread = ItemType::Agriculture_Bread;
constexpr ItemType FlourType = ItemType::Agriculture_Flour;

const CounterCase CounterCases[] = {
    {"TheLastBreadGoesOnTheCounterAndTheDropButtonHides", {Bread}, false, true, 1, {}, false},
    {"OneOfTwoBreadsGoesOnTheCounterAndTheDropButtonStays", {Bread, Bread}, false, true, 1, {Bread}, true},
    {"BreadBelowFlourIsFoundAndHandedOver", {Bread, FlourType}, false, true, 1, {FlourType}, true},
    {"ACarrierOfAnotherTypeIsNotOffered", {FlourType}, false, false, 0, {FlourType}, true},
    {"AClosedCounterIsOutOfReach", {Bread}, true, false, 0, {Bread}, true},
};

} // namespace

TEST_P(PlayerInteractorCounterTest, StandingAtACounterHandsItOneItemOfItsTypePerFill)
{
    const CounterCase& c = GetParam();
    GameObject& point = Place("Production/CustomerPickupPoint", {0.0f, 0.0f, 0.0f});
    CustomerContainer& counter = *point.transform().Find("Counter")->GetComponent<CustomerContainer>();
    SpawnPlayer();
    for (ItemType type : c.carried)
        Carry(type);
    world.Step(Frame); // the pickup point opens its counter before its first frame
    if (c.isClosed)
        counter.Disable();
    StartLoop();

    RunSeconds(0.5f);
    EXPECT_EQ(bar->IsFilling(), c.fills);
    RunSeconds(0.5f);
    EXPECT_EQ(static_cast<int>(counter.CurrentItems().size()), c.onCounterAfter);
    EXPECT_EQ(CarriedTypes(), c.carriedAfter);
    EXPECT_EQ(interactor->IsDropButtonShown(), c.dropShownAfter);
}

INSTANTIATE_TEST_SUITE_P(Counters, PlayerInteractorCounterTest, testing::ValuesIn(CounterCases),
                         [](const testing::TestParamInfo<CounterCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(PlayerInteractorTest, TheTrashBoxTakesWhateverIsCarriedOnePerFill)
{
    Place("Production/TrashBox", {0.0f, 0.0f, 0.0f});
    SpawnPlayer();
    Carry(ItemType::Agriculture_Wheat);
    Carry(ItemType::Agriculture_Bread, 1);
    StartLoop();
    RunSeconds(0.5f);
    EXPECT_TRUE(bar->IsFilling()) << "the box needs nothing of the carrier";
    EXPECT_EQ(Carried(), 2);
    RunSeconds(0.3f);
    EXPECT_EQ(CarriedTypes(), std::vector<ItemType>{ItemType::Agriculture_Bread}) << "the lowest type value goes first";
    RunSeconds(1.0f);
    EXPECT_EQ(Carried(), 0);
    EXPECT_FALSE(interactor->IsDropButtonShown());
}

// --- Floor buttons ----------------------------------------------------------------------------------

TEST_F(PlayerInteractorTest, StandingOnAFloorButtonBoostsItsLineUntilThePlayerStepsOff)
{
    GameObject& floor = FromJson(R"({"name": "Floor", "children": [
        {"name": "Line", "template": "Production/Line", "position": [6, 0, 0], "overrides": {"#Line": {"_isUnlocked": true}}},
        {"name": "Button", "template": "Production/FloorButton", "overrides": {"#FloorButton": {"_affectedObjects": ["../Line"]}}}]})");
    floor.transform().SetParent(&stage->transform());
    const Line& line = *floor.transform().Find("Line")->GetComponent<Line>();
    const FloorButton& button = *floor.transform().Find("Button")->GetComponent<FloorButton>();
    SpawnPlayer({0.0f, 0.0f, -3.0f});
    StartLoop();
    ASSERT_FALSE(button.IsPressed());

    struct Stop {
        Vector3 position;
        bool isEnabled;
        bool pressed;
        float speed;
    };
    const Stop stops[] = {
        {{0.0f, 0.0f, 0.0f}, true, true, 2.0f},    // on
        {{0.3f, 0.0f, 0.2f}, true, true, 2.0f},    // moving about on it: still one press
        {{0.0f, 0.0f, -3.0f}, true, false, 1.0f},  // off
        {{0.0f, 0.0f, 0.0f}, false, false, 1.0f},  // a switched-off player presses nothing
    };
    for (const Stop& stop : stops) {
        if (stop.isEnabled)
            interactor->Enable();
        else
            interactor->Disable();
        Teleport(stop.position);
        RunSeconds(0.3f);
        EXPECT_EQ(button.IsPressed(), stop.pressed) << stop.position.x << ", " << stop.position.z;
        EXPECT_FLOAT_EQ(line.CurrentConveyorSpeed(), stop.speed) << stop.position.x << ", " << stop.position.z;
    }
}

// --- Pay points ---------------------------------------------------------------------------------------

namespace {

class PlayerInteractorPayPointTest : public PlayerInteractorTest {
protected:
    /// A pay point of the real template with the price aCost, the player aside it, the
    /// money aMoney, and the stage loop running.
    void Build(int aMoney, int aCost = 100)
    {
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        manager->SetMoney(aMoney);
        GameObject& object = Place("Progression/UnlockableArea", {0.0f, 0.0f, 0.0f},
                                   R"({"#UnlockableArea": {"_unlockCost": )" + std::to_string(aCost) + "}}");
        area = object.GetComponent<UnlockableArea>();
        widget = area->Widget();
        SpawnPlayer({0.0f, 0.0f, -4.0f});
        ScopedLogCapture log;
        StartLoop();
        // No cost tables in this world: the area keeps the price set on it.
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "ConfigManager instance not present"));
        ASSERT_NE(widget, nullptr);
    }
    /// The widget's scale, which its enter animation pops up to 1.2 and its exit brings back to 1.
    [[nodiscard]] float PopScale() const { return widget->transform().Find("Content")->localScale().x; }

    GameManager* manager = nullptr;
    UnlockableArea* area = nullptr;
    UI_UnlockableAreaNGUI* widget = nullptr;
};

} // namespace

TEST_F(PlayerInteractorPayPointTest, StayingInAPayPointFillsItsBarForTheUnlockDelayThenDepositsUntilThePriceIsPaid)
{
    Build(500);
    ASSERT_FLOAT_EQ(interactor->UnlockDelay(), 2.0f);
    Teleport({0.0f, 0.0f, 0.0f});
    RunSeconds(1.0f);
    EXPECT_TRUE(widget->IsFilling());
    EXPECT_NEAR(widget->FillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(PopScale(), 1.2f, 1e-3f) << "the enter animation played";
    EXPECT_FALSE(area->IsDepositing());
    EXPECT_FALSE(bar->IsFilling()) << "a pay point is no item exchange";

    RunSeconds(1.1f);
    EXPECT_TRUE(area->IsDepositing()) << "the fill's completion starts the deposit";
    RunSeconds(3.2f);
    EXPECT_EQ(manager->Money(), 400);
    EXPECT_EQ(area->DepositedMoney(), 100);
    EXPECT_FALSE(area->gameObject().activeSelf()) << "paid: the area hides";
}

TEST_F(PlayerInteractorPayPointTest, LeavingBeforeTheBarFillsDropsTheFillPlaysTheExitAndTakesNoMoney)
{
    Build(500);
    Teleport({0.0f, 0.0f, 0.0f});
    RunSeconds(1.0f);
    ASSERT_TRUE(widget->IsFilling());
    Teleport({0.0f, 0.0f, -4.0f});
    RunSeconds(0.6f);
    EXPECT_FALSE(widget->IsFilling());
    EXPECT_FLOAT_EQ(widget->FillAmount(), 0.0f);
    EXPECT_NEAR(PopScale(), 1.0f, 1e-3f) << "the exit animation played";
    RunSeconds(2.0f);
    EXPECT_FALSE(area->IsDepositing());
    EXPECT_EQ(manager->Money(), 500);
    EXPECT_EQ(area->DepositedMoney(), 0);
}

TEST_F(PlayerInteractorPayPointTest, LeavingDuringADepositStopsItAndKeepsWhatWasCredited)
{
    Build(500);
    Teleport({0.0f, 0.0f, 0.0f});
    RunSeconds(3.5f); // 1.5 s into the 3 s deposit
    ASSERT_TRUE(area->IsDepositing());
    Teleport({0.0f, 0.0f, -4.0f});
    RunSeconds(0.1f);
    EXPECT_FALSE(area->IsDepositing());
    const int money = manager->Money();
    EXPECT_GT(money, 400);
    EXPECT_LT(money, 500);
    EXPECT_EQ(money + area->DepositedMoney(), 500) << "every unit taken is credited";
    RunSeconds(3.0f);
    EXPECT_EQ(manager->Money(), money);
    EXPECT_TRUE(area->gameObject().activeSelf());
}

TEST_F(PlayerInteractorPayPointTest, EnteringWithoutMoneyShowsNoFillAndPlaysNoEnterAnimation)
{
    Build(0);
    Teleport({0.0f, 0.0f, 0.0f});
    RunSeconds(2.5f);
    EXPECT_FALSE(widget->IsFilling());
    EXPECT_FALSE(area->IsDepositing());
    EXPECT_NEAR(PopScale(), 1.0f, 1e-3f);
    EXPECT_EQ(area->DepositedMoney(), 0);
}
