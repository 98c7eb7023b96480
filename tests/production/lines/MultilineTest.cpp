/*
 * Exercises the recipe line, in which two input trays feed two belts into one factory machine that
 * puts products on an output belt and tray. Every test calls Build first, which creates the line
 * and looks up the parts used by the other helpers. Some tests fill the trays and so include the
 * intake schedule; others use OnFlourBelt to bypass it and feed the machine item by item. The
 * machine counts swallowed items up to its batch size, makes a product and starts again from zero,
 * and many expectations rest on that count.
 */
#include "production/lines/LineWorldFixture.h"

#include "platform/animation/ParticleSystem.h"
#include "production/conveyors/ConveyorMover.h"
#include "production/conveyors/FinishConveyor.h"
#include "production/conveyors/StartConveyor.h"
#include "production/lines/DeviceWorking.h"
#include "production/lines/FactoryMachine.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using LineWorld::Frame;
using LineWorld::LineWorldTest;

namespace {

// Holds borrowed pointers into the line under test, which Build fills in.
class MultilineTest : public LineWorldTest {
protected:
    // Called by each test rather than from SetUp, because the overrides have to be known when the
    // line is created.
    void Build(const std::string& aOverrides = "{}")
    {
        // Also starts the stage loop and runs the first frame, so the intake is already running
        // when the lookups below are made.
        line = &MakeMultiline(aOverrides);
        flourTray = &TrayOf(*line, "FlourTray");
        milkTray = &TrayOf(*line, "MilkTray");
        doughTray = &TrayOf(*line, "DoughTray");
        // Parts are found by child path, so renaming a child in the template makes these lookups
        // fail.
        flourBelt = line->transform().Find("FlourBelt")->GetComponent<StartConveyor>();
        doughBelt = line->transform().Find("DoughBelt")->GetComponent<FinishConveyor>();
        device = line->transform().Find("Factory/Body")->GetComponent<Brindle::DeviceWorking>();
    }
    /// A new flour item put on the flour belt at its origin, as if just taken from the tray.
    Item& OnFlourBelt()
    {
        Item& item = Spawn(ItemType::Agriculture_Flour);
        item.transform().SetParent(flourBelt->ConveyorOrigin(), false);
        item.transform().SetLocalPosition(Vector3::zero());
        // Parenting only places the item. Registering it with the segment is what makes the belt
        // carry it and the machine accept it; an item that merely lies in the machine is left
        // alone.
        flourBelt->AddItemToConveyor(item);
        return item;
    }
    /// Products made so far: on the output belt or in the output tray.
    [[nodiscard]] size_t Products() const { return doughBelt->ItemsOnConveyor().size() + doughTray->CurrentItems().size(); }

    // These are null until Build has run and belong to the line's objects, not to the fixture.
    Multiline* line = nullptr;
    ConveyorContainer* flourTray = nullptr;
    ConveyorContainer* milkTray = nullptr;
    ConveyorContainer* doughTray = nullptr;
    StartConveyor* flourBelt = nullptr;
    FinishConveyor* doughBelt = nullptr;
    Brindle::DeviceWorking* device = nullptr;
};

} // namespace

TEST_F(MultilineTest, ARecipeLineGathersItsSegmentsAndMachineAndStartsItsLook)
{
    Build();
    // Two of the three segments are input belts, one for each ingredient.
    EXPECT_EQ(line->StartConveyors().size(), 2u);
    EXPECT_EQ(line->MultilineConveyors().size(), 3u);
    ASSERT_NE(line->Machine(), nullptr);
    EXPECT_EQ(line->Machine()->ItemType(), ItemType::Agriculture_Dough);
    EXPECT_TRUE(line->IsIntakeRunning());
    EXPECT_TRUE(device->IsAnimating());
    EXPECT_FLOAT_EQ(device->speed, 1.0f);
}

TEST_F(MultilineTest, InputsAreTakenInMatchedSetsAndNothingWhileAnyTrayIsEmpty)
{
    Build();
    Fill(*flourTray, ItemType::Agriculture_Flour, 3);
    // The first check at 1 s finds flour but no milk, and must not take the flour alone.
    RunSeconds(1.1f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 3u) << "no milk: nothing is taken";
    EXPECT_FALSE(device->IsAnimating()) << "the machine's look stops";
    RunSeconds(1.0f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 3u);

    Fill(*milkTray, ItemType::MilkPack, 1);
    // The milk arrives at about 2.1 s, so the check at 3 s takes one of each. The one at 4 s finds
    // the milk tray empty again and leaves the remaining two flour.
    RunSeconds(1.0f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 2u) << "one from every tray";
    EXPECT_TRUE(milkTray->CurrentItems().empty());
    EXPECT_TRUE(device->IsAnimating());
    RunSeconds(1.0f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 2u);
}

TEST_F(MultilineTest, AMatchedSetBecomesOneProductThatArrivesInTheOutputTray)
{
    Build();
    Fill(*flourTray, ItemType::Agriculture_Flour, 1);
    Fill(*milkTray, ItemType::MilkPack, 1);
    RunSeconds(4.0f);
    // The count is also 0 after a complete batch, so this rules out only a set of which the
    // machine has swallowed just a part.
    EXPECT_EQ(line->Machine()->SwallowedCount(), 0);
    RunSeconds(2.0f);
    // The dough carries its own price of 6 at stage 0; it is not a raised flour or milk.
    ASSERT_EQ(doughTray->CurrentItems().size(), 1u);
    const Item& dough = *doughTray->CurrentItems()[0];
    EXPECT_EQ(dough.Type(), ItemType::Agriculture_Dough);
    EXPECT_EQ(dough.CurrentStage(), 0);
    EXPECT_EQ(dough.FinalCost(), 6);
}

TEST_F(MultilineTest, AFullOutputTrayStopsTakingSetsUntilACarrierTakesFromIt)
{
    Build(R"({"DoughTray#ConveyorContainer": {"_isLimitNumberItems": true, "_limitNumberItems": 2}})");
    Fill(*flourTray, ItemType::Agriculture_Flour, 12);
    Fill(*milkTray, ItemType::MilkPack, 12);
    // Long enough for the tray to reach its limit and for the sets already on the belts to come
    // through. How many sets that takes depends on the belts' length, so the test only asks for a
    // number between 0 and 12 and compares against it later.
    RunSeconds(15.0f);
    const size_t waiting = flourTray->CurrentItems().size();
    ASSERT_GT(waiting, 0u);
    ASSERT_LT(waiting, 12u);
    // Ten more checks pass without a take.
    RunSeconds(10.0f);
    EXPECT_EQ(flourTray->CurrentItems().size(), waiting) << "no set is taken while the tray holds its limit";
    EXPECT_EQ(milkTray->CurrentItems().size(), waiting);
    // Counts both the belt and the tray, so a product still travelling is not mistaken for a lost
    // one. With 12 sets at the start, those missing from the trays must equal the products made.
    EXPECT_EQ(Products(), 12u - waiting) << "every set taken became a product on the tray: nothing is lost";
    EXPECT_FALSE(device->IsAnimating()) << "the machine's look stops while it waits";

    Interactor& carrier = Standby();
    // Ends when Interact returns false, that is when nothing more changes hands.
    while (doughTray->Interact(carrier)) {}
    RunSeconds(1.1f);
    EXPECT_LT(flourTray->CurrentItems().size(), waiting) << "room again: sets are taken";
    EXPECT_EQ(milkTray->CurrentItems().size(), flourTray->CurrentItems().size());
    EXPECT_TRUE(device->IsAnimating());
}

TEST_F(MultilineTest, ABatchOfThreeMakesAProductOnTheThirdAndSixthItemOnly)
{
    Build(R"({"Factory#FactoryMachine": {"_numberItemsMachineOperation": 3}})");
    // Products after each of seven items with a batch of three: the third and sixth complete one,
    // and the seventh opens a new batch, leaving a count of 7 % 3 = 1.
    const size_t expected[] = {0, 0, 1, 1, 1, 2, 2};
    for (size_t swallowed = 1; swallowed <= std::size(expected); ++swallowed) {
        SCOPED_TRACE("item " + std::to_string(swallowed));
        Item& item = OnFlourBelt();
        // Gives a single item time to reach the machine before the next is placed. The item is
        // checked before another is spawned, since the pool may hand the same object out again.
        RunSeconds(3.0f);
        EXPECT_FALSE(item.gameObject().activeSelf()) << "swallowed";
        EXPECT_EQ(Products(), expected[swallowed - 1]);
        EXPECT_EQ(line->Machine()->SwallowedCount(), static_cast<int>(swallowed % 3));
    }
}

TEST_F(MultilineTest, ASwallowedItemLeavesItsSegmentAndGoesBackToThePoolAtOnce)
{
    // A batch of three keeps the machine waiting after the first item, which is the time in which
    // that item must already be free.
    Build(R"({"Factory#FactoryMachine": {"_numberItemsMachineOperation": 3}})");
    Item& first = OnFlourBelt();
    RunSeconds(3.0f);
    EXPECT_TRUE(flourBelt->ItemsOnConveyor().empty()) << "not moved on along the path unseen";
    // The segment tracks its items in a second list for their path; the item has to leave both.
    EXPECT_TRUE(flourBelt->MovingPoints()->ItemsPoints().empty());
    EXPECT_EQ(first.transform().parent(), &pooler->transform());
    EXPECT_FALSE(first.gameObject().activeSelf());

    // The pool may hand the item out again before its batch is complete; the machine
    // never touches it again.
    Item* reused = nullptr;
    // Draws flour until the same object comes back. The bound of 20 keeps the loop from running
    // on, and the assert below fails if the object was not seen.
    for (int draw = 0; draw < 20 && reused != &first; ++draw)
        reused = &Spawn(ItemType::Agriculture_Flour);
    ASSERT_EQ(reused, &first);
    // Puts the reused item far from the line, so a later change to it could only come from the
    // machine still holding on to it.
    reused->transform().SetPosition({30.0f, 0.0f, 0.0f});
    OnFlourBelt();
    // The second and third items complete the batch. The last one starts 0.6 behind, so the two do
    // not enter the machine together, and the wait is a second longer to cover that gap.
    OnFlourBelt().transform().Translate({0.0f, 0.0f, -0.6f});
    RunSeconds(4.0f);
    EXPECT_EQ(Products(), 1u);
    EXPECT_TRUE(first.gameObject().activeSelf()) << "its new holder keeps it";
    EXPECT_EQ(first.transform().position(), Vector3(30.0f, 0.0f, 0.0f));
}

TEST_F(MultilineTest, AProductStartsAtStageZeroEvenFromARaisedPooledObject)
{
    // With a batch of one, a single item is enough for a product.
    Build(R"({"Factory#FactoryMachine": {"_numberItemsMachineOperation": 1}})");
    // Raises every dough object in the pool, so whichever one the machine draws would show stage 1
    // if it were not reset.
    for (const Handle<GameObject>& free : pooler->GetAllPooledObjects(PrefabFactory::PoolIndexOf(ItemType::Agriculture_Dough)))
        free->GetComponent<Item>()->TryUpgrade(1);
    OnFlourBelt();
    RunSeconds(3.0f);
    ASSERT_EQ(doughBelt->ItemsOnConveyor().size(), 1u);
    EXPECT_EQ(doughBelt->ItemsOnConveyor()[0]->CurrentStage(), 0);
    EXPECT_EQ(doughBelt->ItemsOnConveyor()[0]->FinalCost(), 6);
}

TEST_F(MultilineTest, TheMachineLeavesItemsThatAreNotOnItsInputSegments)
{
    Build();
    Item& loose = Spawn(ItemType::Agriculture_Flour);
    // Sits right in the machine, but without being registered on an input segment, and must
    // survive half a second there.
    loose.transform().SetPosition(line->Machine()->transform().position());
    RunSeconds(0.5f);
    EXPECT_TRUE(loose.gameObject().activeSelf());
    EXPECT_EQ(line->Machine()->SwallowedCount(), 0);
}

TEST_F(MultilineTest, TheMachineRestartsItsEffectsForEveryItemItSwallows)
{
    Build(R"({"Factory#FactoryMachine": {"_numberItemsMachineOperation": 2}})");
    auto& puff = *line->transform().Find("Factory/Puff")->GetComponent<ParticleSystem>();
    OnFlourBelt();
    // Stops on the frame in which the item is swallowed, because the effect could be over after a
    // fixed wait. The limit of 200 frames ends the loop if nothing is swallowed.
    for (int frame = 0; frame < 200 && line->Machine()->SwallowedCount() == 0; ++frame)
        world.Step(Frame);
    EXPECT_EQ(line->Machine()->SwallowedCount(), 1);
    EXPECT_TRUE(puff.isPlaying()) << "played without a product";
    EXPECT_EQ(Products(), 0u);
}

TEST_F(MultilineTest, ABoostSpeedsUpTheSegmentsBeltsAndLookAndRestartsTheIntakeAtHalfTheDelay)
{
    Build();
    // The belt's visible motion follows the line at double speed: 1 gives 2, and boosted 2 gives
    // 4.
    auto& mover = *line->transform().Find("FlourBelt")->GetComponent<ConveyorMover>();
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 2.0f) << "belt looks run at twice the line's speed";
    Fill(*flourTray, ItemType::Agriculture_Flour, 3);
    Fill(*milkTray, ItemType::MilkPack, 3);
    // The boost comes at 0.7 s, so the next take moves from 1 s to 1.2 s. The checks at 1.1 s and
    // 1.22 s lie on either side of it.
    RunSeconds(0.7f);
    line->EnableBoost();
    EXPECT_FLOAT_EQ(line->CurrentConveyorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(line->CurrentContainerCheckDelay(), 0.5f);
    for (MultilineConveyor* segment : line->MultilineConveyors())
        EXPECT_FLOAT_EQ(segment->CurrentConveyorSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(device->speed, 2.0f);
    RunSeconds(0.4f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 3u) << "the old schedule is gone";
    RunSeconds(0.12f);
    EXPECT_EQ(flourTray->CurrentItems().size(), 2u);

    line->DisableBoost();
    EXPECT_FLOAT_EQ(line->CurrentConveyorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(line->CurrentContainerCheckDelay(), 1.0f);
    // Each segment keeps a speed of its own, so the end of the boost has to reach all of them as
    // well as the line.
    for (MultilineConveyor* segment : line->MultilineConveyors())
        EXPECT_FLOAT_EQ(segment->CurrentConveyorSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(device->speed, 1.0f);
}

TEST_F(MultilineTest, ARunningRecipeLineAllocatesNothingOnceWarm)
{
    Build(R"({"#Multiline": {"_containerCheckDelay": 0.3, "_conveyorSpeed": 3}})");
    Fill(*flourTray, ItemType::Agriculture_Flour, 4);
    Fill(*milkTray, ItemType::MilkPack, 4);
    Interactor& carrier = Standby();
    // Every product goes back to the pool and every set is replaced, so nothing grows.
    int products = 0;
    const auto runRounds = [&](int aFrames) {
        for (int frame = 0; frame < aFrames; ++frame) {
            world.Step(Frame);
            while (doughTray->Interact(carrier)) {
                ++products;
                // Hands the product back to the pool and empties the carrier's hands. One new set
                // follows for each product, which keeps four sets in circulation.
                carrier.ClearInventory();
                Fill(*flourTray, ItemType::Agriculture_Flour, 1);
                Fill(*milkTray, ItemType::MilkPack, 1);
            }
        }
    };
    runRounds(250);
    // Several products must have gone the whole way round before counting starts, so that the
    // lists and pools have reached their working size.
    ASSERT_GT(products, 2);
    const TestSupport::AllocationCounter allocations;
    runRounds(150);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(products, 6);
}
