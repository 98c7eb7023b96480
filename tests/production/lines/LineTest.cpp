/*
 * Exercises the single-input line in a simulated world, from its intake to its output tray. A test
 * builds a line through MakeLine, puts items in the input tray or straight on the belt, lets
 * simulated time pass and then reads the trays, parents and stages. An item's path is input tray,
 * belt, machine, output tray, and the intake routine paces it with one check per delay. Waits are
 * picked to end shortly before and shortly after the expected moment, so changing a delay or speed
 * in the template shifts the numbers in several tests.
 */
#include "production/lines/LineWorldFixture.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "production/lines/Machine.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using LineWorld::Frame;
using LineWorld::LineWorldTest;

namespace {

// Adds two shortcuts to the fixture: placing an item past the intake, and counting takes by what
// is gone from the input tray.
class LineTest : public LineWorldTest {
protected:
    /// aItem put on aLine's belt at its origin.
    static void OnBelt(Line& aLine, Item& aItem)
    {
        // With false the item keeps its local values rather than its place in the world; the next
        // call then puts it exactly on the origin.
        aItem.transform().SetParent(aLine.ConveyorOrigin(), false);
        aItem.transform().SetLocalPosition(Vector3::zero());
    }
    // Derives the takes from what is left, so aFilled must be the number put in and nothing may be
    // added in between. The subtraction is unsigned: a tray holding more than aFilled would give a
    // huge number, not a negative one.
    [[nodiscard]] static size_t Taken(Line& aLine, size_t aFilled)
    {
        return aFilled - aLine.StartContainer()->CurrentItems().size();
    }
};

} // namespace

TEST_F(LineTest, ALineStartsInItsSavedStateAndMarksItselfForSaving)
{
    // The empty override replaces the helper's default, which would unlock the line, so this line
    // starts from the template's own state.
    Line& locked = MakeLine("{}");
    EXPECT_FALSE(locked.gameObject().activeSelf());
    EXPECT_FALSE(locked.IsUnlocked());
    EXPECT_FALSE(locked.IsIntakeRunning());
    EXPECT_TRUE(locked.NeedSaveObject()) << "the line marks itself whatever the caller asks";

    // The mark is cleared before each change, so the later check can only pass if Unlock or Lock
    // set it again. They are called with opposite arguments, false and true, and both must leave
    // the mark set.
    locked.SetNeedSaveObject(false);
    locked.Unlock(false);
    EXPECT_TRUE(locked.gameObject().activeSelf());
    EXPECT_TRUE(locked.IsUnlocked());
    EXPECT_TRUE(locked.IsIntakeRunning());
    EXPECT_TRUE(locked.NeedSaveObject());

    locked.SetNeedSaveObject(false);
    locked.Lock(true);
    EXPECT_FALSE(locked.gameObject().activeSelf());
    EXPECT_FALSE(locked.IsIntakeRunning());
    EXPECT_TRUE(locked.NeedSaveObject());
}

TEST_F(LineTest, TheIntakeTakesTheLastPlacedItemOncePerDelay)
{
    Line& line = MakeLine();
    ConveyorContainer& tray = *line.StartContainer();
    Fill(tray, ItemType::Agriculture_Flour, 3);
    // Remembered before any take: the intake works from the back of the tray, so this is the first
    // item that should go.
    Item* top = tray.CurrentItems().back();
    RunSeconds(0.9f);
    EXPECT_EQ(Taken(line, 3), 0u);
    // 0.9 s and 0.2 s make 1.1 s, just past the first check at 1 s.
    RunSeconds(0.2f);
    ASSERT_EQ(Taken(line, 3), 1u);
    EXPECT_EQ(std::find(tray.CurrentItems().begin(), tray.CurrentItems().end(), top), tray.CurrentItems().end());
    // The item leaves the tray's list at the take but needs a moment to reach the belt, so its
    // parent is looked at a little later.
    RunSeconds(0.1f);
    EXPECT_EQ(top->transform().parent(), line.ConveyorOrigin()) << "on the belt once it got there";
    // About 3.2 s have now passed, which covers the checks at 1, 2 and 3 s and so three takes. The
    // further second below adds a check that finds the tray empty.
    RunSeconds(2.0f);
    EXPECT_EQ(Taken(line, 3), 3u);
    RunSeconds(1.0f);
    EXPECT_TRUE(line.IsIntakeRunning()) << "an empty tray is simply checked again";
}

TEST_F(LineTest, ABoostRestartsTheIntakeScheduleAtHalfTheDelay)
{
    Line& line = MakeLine();
    Fill(*line.StartContainer(), ItemType::Agriculture_Flour, 4);
    // Stops partway through the first delay, so that a restarted schedule and a merely continued
    // one give different times: 0.7 + 0.5 = 1.2 s against the original 1 s.
    RunSeconds(0.7f);
    line.EnableBoost();
    EXPECT_FLOAT_EQ(line.CurrentConveyorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(line.CurrentContainerCheckDelay(), 0.5f);
    // Now at 1.1 s, past the old due time but before the new one.
    RunSeconds(0.4f);
    EXPECT_EQ(Taken(line, 4), 0u) << "the old schedule (at 1 s) is gone";
    RunSeconds(0.12f);
    EXPECT_EQ(Taken(line, 4), 1u) << "0.5 s after the boost started";
    RunSeconds(0.5f);
    EXPECT_EQ(Taken(line, 4), 2u);

    // Going back to normal speed starts a full delay again: nothing after 0.9 s, the third take by
    // 1.1 s.
    line.DisableBoost();
    EXPECT_FLOAT_EQ(line.CurrentConveyorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(line.CurrentContainerCheckDelay(), 1.0f);
    RunSeconds(0.9f);
    EXPECT_EQ(Taken(line, 4), 2u);
    RunSeconds(0.2f);
    EXPECT_EQ(Taken(line, 4), 3u);
}

TEST_F(LineTest, ExactlyOneIntakeRoutineRunsHoweverOftenItIsRestarted)
{
    Line& line = MakeLine();
    // Ten items are more than the expected takes, so surplus routines would show up as extra takes
    // and not be hidden by an empty tray.
    Fill(*line.StartContainer(), ItemType::Agriculture_Flour, 10);
    for (int toggle = 0; toggle < 3; ++toggle) {
        line.EnableBoost();
        line.DisableBoost();
        line.Initialize();
    }
    line.EnableBoost();
    // Half-second checks fall at 0.5, 1.0, 1.5 and 2.0 s, which makes four takes in 2.1 s. A
    // routine left over from an earlier restart would add its own.
    RunSeconds(2.1f);
    EXPECT_EQ(Taken(line, 10), 4u) << "one take per half second";
}

TEST_F(LineTest, ALineSwitchedBackOnTakesItemsAgain)
{
    Line& line = MakeLine();
    Fill(*line.StartContainer(), ItemType::Agriculture_Flour, 2);
    // Switching the object off ends the intake, so switching it on has to start a new one; the
    // first take then comes a full delay later.
    line.gameObject().SetActive(false);
    EXPECT_FALSE(line.IsIntakeRunning());
    line.gameObject().SetActive(true);
    EXPECT_TRUE(line.IsIntakeRunning());
    RunSeconds(1.1f);
    EXPECT_EQ(Taken(line, 2), 1u);
}

TEST_F(LineTest, TheMachineRaisesEveryPassingItemToItsStageAndAddsThatStagesCost)
{
    // The price is the base price plus the cost of the stage reached. The cake goes from 0 to 2
    // and pays 12 + 8 = 20, with nothing added for the skipped stage. The flour already at stage 1
    // keeps 4 + 2 = 6 and is not charged twice.
    const struct {
        const char* name;
        ItemType type;
        int machineStage;
        int stageBefore;
        int stageAfter;
        int priceAfter;
    } cases[] = {
        {"flour raised to stage 1", ItemType::Agriculture_Flour, 1, 0, 1, 4 + 2},
        {"a cake at stage 0 raised to stage 2 skips stage 1", ItemType::Bakery_Cake, 2, 0, 2, 12 + 8},
        {"flour at its last stage stays as it is", ItemType::Agriculture_Flour, 1, 1, 1, 4 + 2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // An override string replaces the default one, so the unlocked flag has to be repeated
        // here next to the machine's stage.
        Line& line = MakeLine(R"({"#Line": {"_isUnlocked": true}, "Machine#Machine": {"_processedItemStage": )" +
                                  std::to_string(testCase.machineStage) + "}}",
                              {0.0f, 0.0f, 20.0f});
        auto& animator = *line.transform().Find("Machine")->GetComponent<Animator>();
        auto& steam = *line.transform().Find("Machine/Steam")->GetComponent<ParticleSystem>();
        Item& item = Spawn(testCase.type);
        // Brings the item to its starting stage before it meets the machine; stage 0 is how it is
        // spawned.
        if (testCase.stageBefore > 0)
            item.TryUpgrade(testCase.stageBefore);
        OnBelt(line, item);
        // After 1.5 s the item is still short of the machine, which shows that the item sets off
        // the animation and not the start of the line. One second later it has been processed.
        RunSeconds(1.5f);
        EXPECT_FALSE(animator.GetBool(Machine::OperateTrigger));
        RunSeconds(1.0f);
        EXPECT_EQ(item.CurrentStage(), testCase.stageAfter);
        EXPECT_EQ(item.FinalCost(), testCase.priceAfter);
        EXPECT_TRUE(animator.GetBool(Machine::OperateTrigger)) << "the machine works for every item";
        EXPECT_TRUE(steam.isPlaying());
        // The step after the destroy lets it take effect before the next case builds its own line.
        GameObject::Destroy(&line.gameObject());
        world.Step(Frame);
    }
}

TEST_F(LineTest, TheBeltCarriesItemsIntoTheOutputTrayWhereTheyPileUp)
{
    Line& line = MakeLine(R"({"#Line": {"_isUnlocked": true, "_conveyorSpeed": 2}})");
    ConveyorContainer& output = *line.FinishContainer();
    std::vector<Item*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(&Spawn(ItemType::Agriculture_Flour));
        OnBelt(line, *items.back());
        // Each item starts 0.5 behind the one before, from 0 to -2.0. At speed 2 they arrive a
        // quarter second apart, so arrival order equals the order of the vector compared below.
        items.back()->transform().Translate({0.0f, 0.0f, -0.5f * static_cast<float>(i)});
    }
    RunSeconds(1.0f);
    EXPECT_TRUE(output.CurrentItems().empty());
    RunSeconds(3.0f);
    EXPECT_EQ(output.CurrentItems(), items) << "in arrival order";
    for (Item* item : items) {
        EXPECT_EQ(item->transform().parent(), output.ItemOrigin());
        EXPECT_EQ(item->CurrentStage(), 1);
    }
    // Index 4 lies one layer up, so a layer holds four items and layers are 0.3 apart.
    EXPECT_NEAR(items[4]->transform().localPosition().y, 0.3f, 1e-5f) << "the fifth starts the second layer";
}

TEST_F(LineTest, AFullOutputTrayStopsTheIntakeUntilACarrierTakesFromItAndTheBeltStillDelivers)
{
    // The limit of 2 is tested against what already lies on the tray, not against items still
    // travelling. Takes happen at about 1, 2 and 3 s; by the check at 4 s two have landed and the
    // intake pauses, while the third still arrives.
    Line& line = MakeLine(R"({"#Line": {"_isUnlocked": true, "_conveyorSpeed": 3},
                              "OutputTray#ConveyorContainer": {"_isLimitNumberItems": true, "_limitNumberItems": 2}})");
    ConveyorContainer& input = *line.StartContainer();
    ConveyorContainer& output = *line.FinishContainer();
    Fill(input, ItemType::Agriculture_Flour, 6);
    RunSeconds(1.1f);
    ASSERT_EQ(Taken(line, 6), 1u);
    RunSeconds(4.0f);
    EXPECT_EQ(output.CurrentItems().size(), 3u) << "the item already on the belt lands on the full tray: nothing is lost";
    EXPECT_EQ(Taken(line, 6), 3u) << "no take once the tray held its limit";
    RunSeconds(3.0f);
    EXPECT_EQ(Taken(line, 6), 3u);
    EXPECT_TRUE(line.IsIntakeRunning()) << "the line waits, checking every delay";

    Interactor& carrier = Standby();
    // Each call hands over one item, so two calls bring the tray from 3 down to 1, below the limit
    // of 2.
    ASSERT_TRUE(output.Interact(carrier));
    ASSERT_TRUE(output.Interact(carrier));
    // Slightly more than one delay, so a check falls inside it wherever the schedule stands.
    RunSeconds(1.1f);
    EXPECT_EQ(Taken(line, 6), 4u) << "room on the tray: the line produces again";
    RunSeconds(3.0f);
    EXPECT_EQ(Taken(line, 6), 5u) << "the belt is longer than a delay: one more is taken before the first lands";
    // One left on the tray plus the fourth and fifth items makes 3, again one above the limit.
    EXPECT_EQ(output.CurrentItems().size(), 3u);
}

TEST_F(LineTest, TheUnlockAnimationPopsTheLineInAndInitialisesItWhenDone)
{
    Line& line = MakeLine();
    Fill(*line.StartContainer(), ItemType::Agriculture_Flour, 2);
    // The pop starts at 0.7 s and lasts about one second. The old schedule still takes at 1 s, but
    // its next take at 2 s must not happen, because the initialisation at the end starts a new
    // delay.
    RunSeconds(0.7f);
    line.PlayUnlockAnimation();
    EXPECT_EQ(line.transform().localScale(), Vector3::zero());
    RunSeconds(0.5f);
    EXPECT_EQ(Taken(line, 2), 1u) << "the running intake goes on during the pop";
    RunSeconds(0.52f);
    EXPECT_EQ(line.transform().localScale(), Vector3::one());
    RunSeconds(0.9f);
    EXPECT_EQ(Taken(line, 2), 1u) << "initialised at the end of the pop: the schedule began anew";
    RunSeconds(0.2f);
    EXPECT_EQ(Taken(line, 2), 2u);
}

TEST_F(LineTest, ARunningLineAllocatesNothingOnceWarm)
{
    Line& line = MakeLine(R"({"#Line": {"_isUnlocked": true, "_conveyorSpeed": 3, "_containerCheckDelay": 0.25}})");
    // Eight items circulate. After their first round they are already at stage 1 and pass the
    // machine unchanged.
    Fill(*line.StartContainer(), ItemType::Agriculture_Flour, 8);
    Interactor& carrier = Standby();
    // A carrier brings every finished item straight back to the input tray, so the trays,
    // the belt and the pool keep their sizes from one round to the next.
    int delivered = 0;
    const auto runRounds = [&](int aFrames) {
        for (int frame = 0; frame < aFrames; ++frame) {
            world.Step(Frame);
            // Interact returns true for as long as an item changes hands, so this empties the
            // output tray within the frame. The nested call puts the item back before the next one
            // is fetched.
            while (line.FinishContainer()->Interact(carrier)) {
                ++delivered;
                line.StartContainer()->Interact(carrier);
            }
        }
    };
    runRounds(200);
    // Proves that whole rounds were run during the warm-up, so that first-time growth of lists and
    // pools is over before counting starts.
    ASSERT_GT(delivered, 4);
    const TestSupport::AllocationCounter allocations;
    runRounds(150);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(delivered, 14);
}
