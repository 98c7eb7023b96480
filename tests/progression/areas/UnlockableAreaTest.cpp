/*
 * Drives an unlockable area through paying, discounts, locking, hiding, price loading and its
 * unlock events. Most tests build a stage from the area's template, move a payer in or out or call
 * the area directly, then step the world and compare the deposit, the player's money, the price
 * label and the recorder's marks. Money and deposit are checked together, so cash that vanishes or
 * is credited twice shows up. A payer who stays inside first waits 2 s for the ring to fill, and
 * the deposit starts only after that.
 */
#include "progression/areas/ProgressionTestWorld.h"

#include "platform/log/LogConsole.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UILabel.h"
#include "progression/areas/IUnlockableForAdvertising.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/Doors.h"
#include "progression/targets/SimpleUnlockable.h"
#include "progression/targets/UpgradePoint.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using ProgressionWorld::ProgressionWorldTest;
using ProgressionWorld::TestUnlockRecorder;

namespace {

/// An advert offer that remembers what its area last told it.
class TestAdvertOffer : public Behaviour, public IUnlockableForAdvertising, public IAreaAdvertOffer {
public:
    // The tests read only what the area pushes into this object, so there is no real offer to hand
    // back.
    RewardedUnlockedArea* GetUnlockableForAdvertising() override { return nullptr; }
    void SetIsLocked(bool aIsLocked) override { isLocked = aIsLocked; }
    void UpdateOfferLabel(int aCost) override { label = aCost; }
    bool IsRewardSuccess() const override { return isRewardSuccess; }
    void SetIsRewardSuccess(bool aIsRewardSuccess) override { isRewardSuccess = aIsRewardSuccess; }
    bool isLocked = false;
    bool isRewardSuccess = false;
    // Minus one until the area first sends a price, so a call that never came can't pass for a
    // price of 0.
    int label = -1;
};

/// Two event lists: the recorder's marks 1 and 2, then mark 3 and the prop shown (and saved).
const std::string UnlockEvents = R"([
    [{"target": "/Stage/Recorder#TestUnlockRecorder", "method": "Record", "args": [1]},
     {"target": "/Stage/Recorder#TestUnlockRecorder", "method": "Record", "args": [2]}],
    [{"target": "/Stage/Recorder#TestUnlockRecorder", "method": "Record", "args": [3]},
     {"target": "/Stage/Prop#SimpleUnlockable", "method": "Unlock", "args": [true]}]])";

class UnlockableAreaTests : public ProgressionWorldTest {
protected:
    void SetUp() override
    {
        ProgressionWorldTest::SetUp();
        // The stage JSON names this component by its string, so it has to be registered before a
        // test builds a stage with it.
        TypeRegistry::Instance().AddComponent<TestAdvertOffer, Behaviour>("TestAdvertOffer");
    }

    /// A stage with one area at the origin (table aIndex, key aKey, the unlock events above),
    /// the recorder and a locked prop; the payer waits 10 m away.
    UnlockableArea& MakeStage(int aMoney, int aIndex = 0, const std::string& aKey = "wheatField", const std::string& aAreaFields = "",
                              const std::string& aMoreObjects = "")
    {
        // The managers come first so that money and cost tables exist when the area wakes and
        // runs. The loop starts only after the stage is built, because it registers the objects it
        // finds under "Stage".
        MakeGameManager(aMoney);
        MakeConfigManager();
        BuildStage(R"({"name": "Area", "template": "Progression/UnlockableArea", "overrides": {"#UnlockableArea": {
                          "_costConfigIndex": )" + std::to_string(aIndex) + R"(, "_costConfigKey": ")" + aKey + "\"" +
                   // The recorder's events unless the fields bring their own (a key may stand only once).
                   (aAreaFields.find("\"_eventsOnUnlock\"") != std::string::npos ? "" : R"(, "_eventsOnUnlock": )" + UnlockEvents) +
                   aAreaFields + R"(}}},
                      {"name": "Recorder", "components": [{"type": "TestUnlockRecorder"}]},
                      {"name": "Prop", "template": "Progression/SimpleUnlockable"})" + aMoreObjects);
        StartLoop();
        payer = &MakePayer({10.0f, 0.0f, 0.0f});
        return Find<UnlockableArea>("Area");
    }
    // Moves the payer and nothing else. The trigger callbacks come from the physics step, so a
    // test has to run frames before it can see the effect of entering or leaving.
    void EnterArea() { payer->transform().SetPosition({0.0f, 0.0f, 0.0f}); }
    void LeaveArea() { payer->transform().SetPosition({10.0f, 0.0f, 0.0f}); }
    [[nodiscard]] std::string Label() { return Find<UILabel>("Area/Widget/Content/Unlocked/Price").text(); }
    [[nodiscard]] std::vector<int> Marks() { return Find<TestUnlockRecorder>("Recorder").marks; }
    [[nodiscard]] int Money() const { return GameManager::Instance()->Money(); }

    GameObject* payer = nullptr;
};

// One row of the deposit test: the price entry and the starting money, then the deposit, money and
// label expected at the end. isPaid decides whether the area must be hidden, the events run and
// the prop unlocked.
struct DepositCase {
    const char* name;
    int tableIndex;
    const char* key;
    int money;
    int depositedAfter;
    int moneyAfter;
    const char* labelAfter;
    bool isPaid;
};

class FullDepositTest : public UnlockableAreaTests, public testing::WithParamInterface<DepositCase> {};

} // namespace

TEST_P(FullDepositTest, StandingInTheAreaFillsTheRingThenSwallowsMoneyUntilPaidOrBroke)
{
    const DepositCase& test = GetParam();
    UnlockableArea& area = MakeStage(test.money, test.tableIndex, test.key);
    RunSeconds(0.1f);
    EnterArea();
    // Stops 0.1 s short of the payer's 2 s fill, so a deposit that starts too early is caught
    // here.
    RunSeconds(1.9f);
    EXPECT_EQ(area.DepositedMoney(), 0) << "nothing moves while the ring fills";
    EXPECT_EQ(Money(), test.money);

    // Brings the time inside to 5.2 s: 2 s for the ring and 3.2 s for the deposit, which must have
    // ended by then in each row.
    RunSeconds(3.3f);
    EXPECT_EQ(area.DepositedMoney(), test.depositedAfter);
    EXPECT_EQ(Money(), test.moneyAfter);
    EXPECT_EQ(Label(), test.labelAfter);
    EXPECT_FALSE(area.IsDepositing());
    EXPECT_TRUE(area.NeedSaveObject());
    EXPECT_EQ(area.IsVisible(), !test.isPaid);
    EXPECT_EQ(area.gameObject().activeSelf(), !test.isPaid);
    EXPECT_TRUE(area.IsUnlocked()) << "a paid area stays unlocked; it is hidden instead";
    EXPECT_EQ(Marks(), test.isPaid ? std::vector<int>({1, 2, 3}) : std::vector<int>()) << "the events run in array order";
    SimpleUnlockable& prop = Find<SimpleUnlockable>("Prop");
    EXPECT_EQ(prop.IsUnlocked(), test.isPaid);
    EXPECT_EQ(prop.NeedSaveObject(), test.isPaid);
}

// With a price of 100, a player with 30 loses all of it and the label shows 100 - 30 = 70, while a
// player with 500 pays 100 and keeps 400. The free area has to complete through the same path with
// a deposit of 0, leaving the 25 untouched.
INSTANTIATE_TEST_SUITE_P(Deposits, FullDepositTest,
                         testing::Values(DepositCase{"PriceHundredWithThirtyLeavesSeventyToPay", 0, "wheatField", 30, 30, 0, "70", false},
                                         DepositCase{"PriceHundredWithFiveHundredPaysAndOpens", 0, "wheatField", 500, 100, 400, "0", true},
                                         DepositCase{"FreeTutorialAreaOpensAndTakesNothing", 1, "firstBed", 25, 0, 25, "0", true}),
                         [](const testing::TestParamInfo<DepositCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(UnlockableAreaTests, LeavingHalfwayKeepsWhatWasCreditedAndReenteringDepositsOnlyTheRest)
{
    UnlockableArea& area = MakeStage(500);
    RunSeconds(0.1f);
    EnterArea();
    // The full ring time plus about half of a deposit. The bounds of 20 and 80 below are wide on
    // purpose: the test needs a partly paid area, not an exact sum, and takes the credited amount
    // as the base for the later checks.
    RunSeconds(2.0f + 1.5f);
    LeaveArea();
    RunSeconds(0.1f);
    const int credited = area.DepositedMoney();
    EXPECT_GT(credited, 20);
    EXPECT_LT(credited, 80);
    EXPECT_EQ(Money(), 500 - credited) << "the cash drained equals the amount credited";
    EXPECT_EQ(Label(), std::to_string(100 - credited));

    // Long enough to have finished the deposit if leaving had not stopped it.
    RunSeconds(3.0f);
    EXPECT_EQ(area.DepositedMoney(), credited) << "the deposit halted when the payer left";
    EXPECT_EQ(Money(), 500 - credited);

    EnterArea();
    // The ring has to fill again from the start before money moves. Ending with 400 of 500 shows
    // that the earlier part was not charged a second time.
    RunSeconds(2.0f + 3.2f);
    EXPECT_EQ(area.DepositedMoney(), 100);
    EXPECT_EQ(Money(), 400);
    EXPECT_FALSE(area.IsVisible());
    EXPECT_EQ(Marks(), std::vector<int>({1, 2, 3}));
}

TEST_F(UnlockableAreaTests, EnteringWithNoMoneyShowsNoFillAndStartsNoDeposit)
{
    UnlockableArea& area = MakeStage(0);
    RunSeconds(0.1f);
    // The payer starts its fill only when it gets a widget back, so this null is what keeps the
    // deposit from starting below. The 6 s run is longer than the 5.2 s that a full payment is
    // given elsewhere.
    EXPECT_EQ(area.ShowFillBar(), nullptr);
    EnterArea();
    RunSeconds(6.0f);
    EXPECT_FALSE(area.Widget()->IsFilling());
    EXPECT_FALSE(area.IsDepositing());
    EXPECT_EQ(area.DepositedMoney(), 0);
    EXPECT_EQ(Label(), "100");
}

TEST_F(UnlockableAreaTests, ADiscountThatCoversTheRestCompletesTheAreaWithThePlayersThirty)
{
    UnlockableArea& area = MakeStage(30);
    RunSeconds(0.1f);
    area.AddDiscount(10);
    // Ends any deposit the first discount set off, before a frame can move money, so that
    // IsDepositing below speaks for the second discount alone.
    area.StopDepositeMoney();
    area.AddDiscount(70);
    EXPECT_EQ(area.Discount(), 70) << "a discount replaces the earlier one";
    EXPECT_EQ(area.Cost(), 100) << "Cost does not take the discount off";
    EXPECT_TRUE(area.IsDepositing()) << "the discount starts a deposit even with nobody in the area";

    // The price of 100 less the discount of 70 leaves 30, exactly what the player has. The area
    // completes with 30 deposited, so completion has to count the discount as well as the deposit.
    RunSeconds(3.2f);
    EXPECT_EQ(area.DepositedMoney(), 30);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(area.IsVisible());
    EXPECT_EQ(Marks(), std::vector<int>({1, 2, 3}));
}

TEST_F(UnlockableAreaTests, OpenFullRunsTheEventsAndHidesWithoutTouchingTheDeposit)
{
    UnlockableArea& area = MakeStage(500);
    RunSeconds(0.1f);
    // A part payment and a running deposit are set up first, to show that OpenFull stops the
    // deposit but neither tops up the 12 nor takes money. No frame runs in between, so the 500
    // must still be whole.
    area.SetDepositedMoney(12);
    area.StartDepositeMoney();
    area.OpenFull();
    EXPECT_FALSE(area.IsDepositing());
    EXPECT_FALSE(area.gameObject().activeSelf());
    EXPECT_EQ(area.DepositedMoney(), 12);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Marks(), std::vector<int>({1, 2, 3}));
}

TEST_F(UnlockableAreaTests, LockAndUnlockSwitchTheTriggerTheWidgetAndTheOfferAndAlwaysMarkForSaving)
{
    // The area starts locked and points at the recording offer, so the first checks cover the
    // locked state as loaded from the scene, before Lock or Unlock is called.
    UnlockableArea& area = MakeStage(500, 0, "breadLine", R"(, "_isUnlocked": false, "_rewardedUnlockedArea": "/Stage/Offer#TestAdvertOffer")",
                                     R"(, {"name": "Offer", "components": [{"type": "TestAdvertOffer"}]})");
    auto& offer = Find<TestAdvertOffer>("Offer");
    RunSeconds(0.1f);

    auto* trigger = area.gameObject().GetComponent<BoxCollider>();
    Transform& content = *area.transform().Find("Widget/Content");
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(content.Find("Locked")->gameObject().activeSelf());
    EXPECT_FALSE(content.Find("Unlocked")->gameObject().activeSelf());
    EXPECT_TRUE(offer.isLocked);
    EXPECT_EQ(area.RewardedUnlockedArea(), &offer);
    EXPECT_TRUE(area.HasRewardedUnlockedArea());
    area.SetIsRewardSuccess(true);
    EXPECT_TRUE(offer.isRewardSuccess) << "the saved reward flag lives on the offer";

    area.SetDepositedMoney(40);
    area.SetDiscount(30);
    // Cleared so that the flag seen after Unlock can only come from Unlock itself; the same is
    // done again before Lock.
    area.SetNeedSaveObject(false);
    area.Unlock(false);
    EXPECT_TRUE(area.IsUnlocked());
    EXPECT_TRUE(trigger->enabled());
    EXPECT_TRUE(content.Find("Unlocked/Ring")->gameObject().activeInHierarchy()) << "an empty ring shows";
    EXPECT_EQ(Label(), "80") << "price 150 less 40 deposited less 30 discount";
    EXPECT_FALSE(offer.isLocked);
    EXPECT_EQ(offer.label, 110) << "the offer works from the price less the deposit";
    EXPECT_TRUE(area.NeedSaveObject()) << "saveData false is ignored";

    area.SetNeedSaveObject(false);
    area.Lock(false);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(offer.isLocked);
    EXPECT_TRUE(area.NeedSaveObject());
}

TEST_F(UnlockableAreaTests, AHiddenAreaStartsInactiveAndShowBringsItBack)
{
    UnlockableArea& area = MakeStage(500, 0, "wheatField", R"(, "_isVisible": false)");
    RunSeconds(0.1f);
    EXPECT_FALSE(area.gameObject().activeSelf());
    EnterArea();
    // More than the ring and a whole deposit would take, so a hidden area that still reacted to
    // the payer would have money in it by now.
    RunSeconds(6.0f);
    EXPECT_EQ(area.DepositedMoney(), 0) << "a hidden area takes nothing";

    // The payer steps out before the area is shown, so Show is checked without a payer inside its
    // trigger.
    LeaveArea();
    RunSeconds(0.1f);
    area.Show(false);
    EXPECT_TRUE(area.IsVisible());
    EXPECT_TRUE(area.gameObject().activeSelf());
}

// One row of the price test. The warning holds only the part that follows "Unlock cost for Area"
// in the log.
struct CostCase {
    const char* name;
    bool hasConfigManager;
    int tableIndex;
    const char* key;
    int expectedCost;
    const char* warning; ///< empty when none is expected
};

class CostLoadingTest : public UnlockableAreaTests, public testing::WithParamInterface<CostCase> {};

TEST_P(CostLoadingTest, ThePriceComesFromTheTableTimesItsMultiplierOrStaysAtTheEditorPrice)
{
    const CostCase& test = GetParam();
    MakeGameManager(0);
    if (test.hasConfigManager)
        MakeConfigManager();
    // Built by hand because MakeStage would always add a config manager. The editor price of 10
    // differs from the table prices used in the rows, so a result of 10 means that the lookup fell
    // back.
    BuildStage(R"({"name": "Area", "template": "Progression/UnlockableArea", "overrides": {"#UnlockableArea": {
                      "_unlockCost": 10, "_costConfigIndex": )" + std::to_string(test.tableIndex) + R"(, "_costConfigKey": ")" +
               test.key + R"("}}})");
    // Opened after the stage is built, so the warning has to come from the single frame below, the
    // one in which the area loads its price.
    ScopedLogCapture log;
    world.Step(ProgressionWorld::Frame);
    EXPECT_EQ(Find<UnlockableArea>("Area").Cost(), test.expectedCost);
    if (std::string(test.warning).empty()) {
        EXPECT_FALSE(log.Contains(LogChannel::Warning, "Unlock cost for"));
    } else {
        EXPECT_TRUE(log.Contains(LogChannel::Warning, std::string("Unlock cost for Area") + test.warning));
    }
}

// A price of 0 from a zero multiplier is a valid result and must not warn, unlike a failed lookup,
// which keeps the 10. "BreadLine" misses "breadLine" because keys are matched with their case.
INSTANTIATE_TEST_SUITE_P(
    Prices, CostLoadingTest,
    testing::Values(CostCase{"FoundKey", true, 0, "breadLine", 150, ""},
                    CostCase{"MultiplierZero", true, 1, "firstBed", 0, ""},
                    CostCase{"MissingKey", true, 0, "BreadLine", 10, " wasn't loaded: key not found"},
                    CostCase{"MissingTable", true, 7, "breadLine", 10, " wasn't loaded: CostConfig not present"},
                    CostCase{"NoConfigManager", false, 0, "breadLine", 10, " wasn't loaded: ConfigManager instance not present"}),
    [](const testing::TestParamInfo<CostCase>& aInfo) { return std::string(aInfo.param.name); });

TEST_F(UnlockableAreaTests, ADepositFrameAllocatesNothing)
{
    UnlockableArea& area = MakeStage(100000, 0, "pizzaLine");
    RunSeconds(0.1f);
    area.StartDepositeMoney();
    // One deposit frame runs before counting, so allocations made once at the start are left out.
    // Run is called on the area itself, which keeps the rest of the world out of the count.
    area.Run();
    TestSupport::AllocationCounter allocations;
    for (int frame = 0; frame < 50; ++frame)
        area.Run();
    EXPECT_EQ(allocations.Count(), 0u);
    // Shows that the counted frames really moved money; an idle area would allocate nothing too.
    EXPECT_GT(area.DepositedMoney(), 0);
}

TEST_F(UnlockableAreaTests, UnlockEventsBoundInTheSceneReachGatesDoorsAndUpgradePoints)
{
    // These fields bring their own event list, so MakeStage leaves the recorder's out and the key
    // stands only once in the JSON.
    UnlockableArea& area = MakeStage(500, 0, "eastGate", R"(, "_eventsOnUnlock": [
            [{"target": "/Stage/Gate#BigDoors", "method": "PlayUnlockAnimation"},
             {"target": "/Stage/Passage#Doors", "method": "Unlock", "args": [false]}],
            [{"target": "/Stage/Point#UpgradePoint", "method": "PlayUpgradeAnimation"}]])",
                                     R"(, {"name": "Gate", "template": "Progression/BigDoors", "position": [0, 0, 20]},
                                          {"name": "Passage", "template": "Progression/Doors", "position": [10, 0, 20]},
                                          {"name": "Point", "template": "Progression/UpgradePoint", "position": [-10, 0, 20]})");
    RunSeconds(0.1f);
    EXPECT_FALSE(Find<Doors>("Passage").IsUnlocked());
    // The checks that follow come without a frame in between, so the bound methods have to run
    // inside OpenFull. Only the gate's closing chain needs time, hence the 5.2 s at the end.
    area.OpenFull();
    EXPECT_TRUE(Find<BigDoors>("Gate").IsUnlocked());
    EXPECT_TRUE(Find<Doors>("Passage").IsUnlocked());
    EXPECT_TRUE(Find<UpgradePoint>("Point").IsAnimating());
    RunSeconds(5.2f);
    EXPECT_FALSE(Find<BigDoors>("Gate").gameObject().activeSelf()) << "the gate's chain ran to its end";
}
