/*
 * Drives animal pens through whole production cycles in a stepped world. A carrier puts feed on
 * the start container, the pen's routine looks for feed once per check delay, eats for the
 * production delay, and then a product lands on the finish container for a collector to take. The
 * tests follow that path through its timing, tray limits, eating flag and animator, and through
 * stopping, restarting and unlocking a pen. Most waits are a multiple of the cycle, check delay
 * plus production delay, with a little slack.
 */
#include "production/sales/SalesWorldFixture.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"
#include "production/animals/Animal.h"
#include "production/animals/AnimalGrowing.h"
#include "production/animals/Chicken.h"
#include "production/animals/IManufacturer.h"
#include "production/conveyors/ConveyorContainer.h"
#include "support/AllocationCounter.h"

#include <string>

using namespace Engine;
using SalesWorld::Frame;
using SalesWorld::SalesWorldTest;

namespace {

class AnimalTest : public SalesWorldTest {
protected:
    /// A pen from its template with the given limits and delays.
    Animal& Pen(const std::string& aTemplate, int aFeedLimit, int aProduceLimit, float aCheckDelay = 1.0f, float aProductionDelay = 2.0f)
    {
        // The values override the template's own Animal settings. std::to_string writes a float
        // with six decimals, so 1.0f arrives in the JSON as 1.000000.
        GameObject& pen = FromJson(R"({"name": "Pen", "template": ")" + aTemplate + R"(", "overrides": {"#Animal": {
            "_maximumNumberInputItems": )" + std::to_string(aFeedLimit) + R"(, "_maximumNumberOutputItems": )" +
                                   std::to_string(aProduceLimit) + R"(, "_containerCheckDelay": )" + std::to_string(aCheckDelay) +
                                   R"(, "_productionDelay": )" + std::to_string(aProductionDelay) + "}}}");
        return *pen.GetComponent<Animal>();
    }

    /// Puts aCount feed items of aType on the pen's feed tray the way a carrier does.
    void Feed(Animal& aPen, ItemType aType, int aCount)
    {
        Interactor& carrier = Standby();
        Load(carrier, aType, aCount);
        // One Interact hands over one item, hence one call per item. A failed ASSERT returns from
        // this helper alone, and the calling test carries on.
        for (int index = 0; index < aCount; ++index)
            ASSERT_TRUE(aPen.StartContainer()->Interact(carrier));
    }

    [[nodiscard]] static int Produced(const Animal& aPen) { return static_cast<int>(aPen.FinishContainer()->CurrentItems().size()); }
};

} // namespace

TEST_F(AnimalTest, APenMakesOneProductPerFeedItemAndStopsAtItsProduceLimit)
{
    Animal& pen = Pen("Production/HenPen", 3, 2);
    world.Step(Frame);
    Feed(pen, ItemType::Agriculture_Wheat, 3);
    EXPECT_FALSE(pen.StartContainer()->Interact(Standby())) << "the feed tray holds three at most";

    // A cycle is 1 s of checking plus 2 s of eating, so 3.2 s holds one product and the next 3 s a
    // second. The later 9 s would have room for three more if the tray limit of 2 did not hold.
    RunSeconds(3.2f);
    EXPECT_EQ(Produced(pen), 1);
    EXPECT_EQ(pen.StartContainer()->CurrentItems().size(), 2u);
    RunSeconds(3.0f);
    EXPECT_EQ(Produced(pen), 2);
    RunSeconds(9.0f);
    EXPECT_EQ(Produced(pen), 2) << "a full produce tray stops production";
    EXPECT_EQ(pen.StartContainer()->CurrentItems().size(), 1u) << "the third feed item waits";
    // With the produce tray full the pen doesn't begin a meal at all, so the waiting feed isn't
    // used up.
    EXPECT_FALSE(pen.IsEating());

    Interactor& collector = Standby();
    // Taking one egg makes room for one more, and the routine resumes on its own with the third
    // feed item.
    ASSERT_TRUE(pen.FinishContainer()->Interact(collector));
    RunSeconds(3.2f);
    EXPECT_EQ(Produced(pen), 2);
    EXPECT_TRUE(pen.StartContainer()->CurrentItems().empty());
    for (Item* egg : pen.FinishContainer()->CurrentItems()) {
        EXPECT_EQ(egg->Type(), ItemType::Agriculture_Eggs);
        EXPECT_TRUE(egg->gameObject().activeInHierarchy());
    }
}

TEST_F(AnimalTest, TheFirstProductLandsWithinACheckAndAMealAndLaterOnesEveryCycle)
{
    Animal& pen = Pen("Production/HenPen", 3, 6, 1.0f, 2.0f);
    // An uneven delay puts the feeding between two of the pen's checks, so the first product
    // includes a partial wait.
    RunSeconds(0.37f);
    const float fed = Time::time();
    Feed(pen, ItemType::Agriculture_Wheat, 3);

    std::vector<float> landings;
    // The time limit ends the loop if the pen stalls, and the size check after it then reports the
    // failure.
    while (landings.size() < 3 && Time::time() - fed < 12.0f) {
        world.Step(Frame);
        if (Produced(pen) > static_cast<int>(landings.size()))
            landings.push_back(Time::time());
    }
    ASSERT_EQ(landings.size(), 3u);
    // The two bounds lie one check delay apart. Feed laid just before a check waits almost nothing
    // and then takes the 2 s meal; feed laid just after one waits nearly 1 s more. Both bounds
    // include a further 0.125 s.
    EXPECT_LE(landings[0] - fed, 3.125f + Frame);
    EXPECT_GE(landings[0] - fed, 2.125f);
    // Landings are noticed at frame ends, so a gap of 1 + 2 = 3 s can be measured up to about a
    // frame off.
    EXPECT_NEAR(landings[1] - landings[0], 3.0f, Frame * 1.5f);
    EXPECT_NEAR(landings[2] - landings[1], 3.0f, Frame * 1.5f);
}

TEST_F(AnimalTest, EatingLastsFromTheStartOfTheMealUntilTheProductLands)
{
    Animal& pen = Pen("Production/CowPen", 3, 6, 1.0f, 2.0f);
    auto& growing = *pen.GetComponentInChildren<AnimalGrowing>();
    Animator& animator = *growing.animator;
    world.Step(Frame);
    Feed(pen, ItemType::Agriculture_Hay, 1);

    bool wasEating = false;
    int mealsStarted = 0;
    while (Produced(pen) == 0 && Time::time() < 6.0f) {
        world.Step(Frame);
        // Comparing with the previous frame picks out the moment a meal begins, so one long meal
        // counts once and a flicker would count twice.
        if (pen.IsEating() && !wasEating) {
            ++mealsStarted;
            EXPECT_TRUE(growing.isEat);
            EXPECT_TRUE(pen.StartContainer()->CurrentItems().size() == 1u) << "the feed is eaten at the end of the meal";
        }
        EXPECT_EQ(pen.IsEating(), growing.isEat);
        wasEating = pen.IsEating();
    }
    EXPECT_EQ(mealsStarted, 1);
    EXPECT_FALSE(growing.isEat) << "the product is on the tray";
    EXPECT_EQ(pen.FinishContainer()->CurrentItems()[0]->Type(), ItemType::MilkPack);
    // The driver passes isEat on to the animator in its own update, so the animator is given one
    // more frame to follow.
    world.Step(Frame);
    EXPECT_FALSE(animator.GetBool("IsEat"));
    EXPECT_EQ(pen.Manufacturer()->Type(), ItemType::MilkPack);
}

TEST_F(AnimalTest, AProductTakenFromThePoolStartsAtStageZeroAndItsPrice)
{
    Animal& pen = Pen("Production/CowPen", 3, 6, 1.0f, 2.0f);
    world.Step(Frame);
    // Every free milk pack has had an earlier life: sold after a later stage at its price.
    const int pool = PrefabFactory::PoolIndexOf(ItemType::MilkPack);
    int raised = 0;
    for (const auto& pooled : ObjectPooler::Instance()->GetAllPooledObjects(pool)) {
        // A pooled handle can be empty, and an object need not carry an Item, so both are tested
        // before the upgrade.
        auto* item = pooled.Get() != nullptr ? pooled.Get()->GetComponent<Item>() : nullptr;
        if (item != nullptr && item->TryUpgrade(1))
            ++raised;
    }
    // Without at least one raised pack the checks below would pass even if nothing were reset.
    ASSERT_GT(raised, 0);
    Feed(pen, ItemType::Agriculture_Hay, 2);
    // Two cycles of 3 s, plus 1 s of slack.
    RunSeconds(7.0f);
    ASSERT_EQ(Produced(pen), 2);
    for (Item* milk : pen.FinishContainer()->CurrentItems()) {
        EXPECT_EQ(milk->CurrentStage(), 0);
        EXPECT_EQ(milk->FinalCost(), milk->StageCost(0));
    }
}

TEST_F(AnimalTest, TheAnimatorHearsOnlyChangesOfEating)
{
    Animal& pen = Pen("Production/HenPen", 3, 6);
    auto& growing = *pen.GetComponentInChildren<AnimalGrowing>();
    world.Step(Frame);
    growing.isEat = true;
    world.Step(Frame);
    EXPECT_TRUE(growing.animator->GetBool("IsEat"));
    // A value set behind the driver's back stays until eating changes again.
    growing.animator->SetBool("IsEat", false);
    world.Step(Frame);
    EXPECT_FALSE(growing.animator->GetBool("IsEat"));
    // The driver has to see a frame with isEat false; going from true to true would be no change,
    // and the animator would keep the false set by hand.
    growing.isEat = false;
    world.Step(Frame);
    growing.isEat = true;
    world.Step(Frame);
    EXPECT_TRUE(growing.animator->GetBool("IsEat"));
}

TEST_F(AnimalTest, DeactivatingThePenStopsItsRoutineAndInitialisingRunsExactlyOne)
{
    Animal& pen = Pen("Production/HenPen", 3, 6, 1.0f, 2.0f);
    world.Step(Frame);
    EXPECT_TRUE(pen.IsProducing());
    Feed(pen, ItemType::Agriculture_Wheat, 3);
    // At 1.5 s the pen is past its 1 s check and about half a second into the 2 s meal, so the
    // deactivation interrupts it.
    RunSeconds(1.5f);
    ASSERT_TRUE(pen.IsEating());

    pen.gameObject().SetActive(false);
    EXPECT_FALSE(pen.IsProducing());
    EXPECT_FALSE(pen.IsEating()) << "an interrupted meal ends";
    RunSeconds(5.0f);
    EXPECT_EQ(Produced(pen), 0);

    pen.gameObject().SetActive(true);
    // Activating a pen again doesn't restart its routine; Initialize does. The second call must
    // replace the first routine, since two running side by side would yield two eggs in the next
    // 3.2 s.
    pen.Initialize();
    pen.Initialize();
    EXPECT_TRUE(pen.IsProducing());
    RunSeconds(3.2f);
    EXPECT_EQ(Produced(pen), 1) << "one routine: one product per cycle";
    RunSeconds(3.0f);
    EXPECT_EQ(Produced(pen), 2);
}

TEST_F(AnimalTest, TheUnlockAnimationBouncesThePenBackAndThenStartsIt)
{
    Animal& pen = Pen("Production/HenPen", 3, 6);
    world.Step(Frame);
    // The first frame has already started the routine. Switching the pen off and on leaves it
    // active but idle, so any later production comes from the animation.
    pen.gameObject().SetActive(false);
    pen.gameObject().SetActive(true);
    ASSERT_FALSE(pen.IsProducing());

    pen.PlayUnlockAnimation();
    EXPECT_EQ(pen.transform().localScale(), Vector3::zero());
    // The bounce is still running at 0.5 s and over by 1.06 s, and production waits for its end.
    RunSeconds(0.5f);
    EXPECT_FALSE(pen.IsProducing());
    RunSeconds(0.56f);
    EXPECT_EQ(pen.transform().localScale(), Vector3::one());
    EXPECT_TRUE(pen.IsProducing());
}

TEST_F(AnimalTest, APenWithoutASpeciesLogsAndStaysIdle)
{
    // The capture has to exist before the pen is built and stepped, or the error would be missed.
    ScopedLogCapture capture;
    GameObject& pen = FromJson(R"({"name": "EmptyPen", "components": [
        {"type": "Animal", "_startContainer": "./Feed", "_endContainer": "./Produce", "_productionDelay": 1,
         "_maximumNumberInputItems": 2, "_maximumNumberOutputItems": 2}],
        "children": [
        {"name": "Feed", "components": [{"type": "ConveyorContainer", "_itemOrigin": ".", "_itemType": "Agriculture_Wheat"}]},
        {"name": "Produce", "components": [{"type": "ConveyorContainer", "_itemOrigin": ".", "_actionType": "Pickup"}]}]})");
    world.Step(Frame);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "Animal EmptyPen: no Chicken, Cow or other IManufacturer on the pen"));
    EXPECT_FALSE(pen.GetComponent<Animal>()->IsProducing());
    EXPECT_EQ(pen.GetComponent<Animal>()->StartContainer()->LimitNumberItems(), 2) << "the trays are limited all the same";
}

TEST_F(AnimalTest, APenInFullProductionAllocatesNothingPerFrame)
{
    Animal& pen = Pen("Production/HenPen", 3, 6, 0.5f, 0.5f);
    world.Step(Frame);
    // A first round of three, collected, so the pools, trays and tween slots have grown
    // to what a round needs.
    Feed(pen, ItemType::Agriculture_Wheat, 3);
    // Here a cycle is 0.5 + 0.5 = 1 s, so three eggs need about 3 s.
    RunSeconds(3.2f);
    ASSERT_EQ(Produced(pen), 3);
    Interactor& collector = Standby();
    for (int egg = 0; egg < 3; ++egg)
        ASSERT_TRUE(pen.FinishContainer()->Interact(collector));
    Feed(pen, ItemType::Agriculture_Wheat, 3);

    // Counting starts after the collecting and feeding, so the carriers' work is left out and just
    // the pen's three cycles are measured.
    const TestSupport::AllocationCounter allocations;
    RunSeconds(3.2f);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Produced(pen), 3);
}
