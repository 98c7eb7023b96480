/*
 * Exercises item sources in a stepped world: plain ones that answer one interaction after another,
 * and growing ones that close after a harvest until a countdown runs out. The tests build a source
 * from a template under a shared stage object and, for growing sources, then start a loop object
 * that drives the countdown. Carriers either interact directly from far away, which isolates the
 * source's own rules, or stand in its trigger and take items through the physics steps.
 */
#include "gameplay/items/ItemWorldFixture.h"

#include "gameplay/core/CacheCoreInstaller.h"
#include "platform/log/LogConsole.h"
#include "production/containers/EggGrowing.h"
#include "production/containers/ItemContainer.h"
#include "production/containers/ItemContainerModifaer.h"
#include "production/containers/TomatoGrowing.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using ItemWorld::Frame;
using ItemWorld::ItemWorldTest;

namespace {

/// A carrier that takes an item on every physics step it stands in a source's trigger
/// while it has room (the player waits for its action bar instead).
class EagerCarrier : public Interactor {
public:
    // The room check comes before the call because a plain source asked by a full carrier still
    // puts an item into the world. Colliders without an interactable are ignored.
    void OnTriggerStay(Collider& aOther) override
    {
        auto* interactable = aOther.gameObject().GetComponent<IInteractable>();
        if (interactable != nullptr && CheckInventoryAvailability())
            interactable->Interact(*this);
    }
};

class ItemContainerTest : public ItemWorldTest {
protected:
    void SetUp() override
    {
        ItemWorldTest::SetUp();
        TypeRegistry::Instance().AddComponent<EagerCarrier, Interactor>("TestEagerCarrier");
        stage = &GameObject::Create("Stage");
    }

    /// A source instanced from its template under "Stage", with overrides in the asset format.
    ItemContainer& MakeSource(const std::string& aTemplate, const std::string& aOverrides = "{}", Vector3 aPosition = {})
    {
        // Both arguments are pasted in as they are: the template goes inside quotes, while the
        // overrides must already be a complete JSON object, hence the "{}" default.
        GameObject& source = FromJson(R"({"name": "Source", "template": ")" + aTemplate + R"(", "overrides": )" + aOverrides + "}");
        source.transform().SetParent(&stage->transform());
        source.transform().SetPosition(aPosition);
        return *source.GetComponent<ItemContainer>();
    }
    /// Starts the stage loop: it registers the growing sources under "Stage".
    void StartLoop() { GameObject::Create("Loop").AddComponent<CacheCoreInstaller>(); }

    /// A carrier far from every source, for direct interactions.
    Interactor& Standby(int aCapacity = 0)
    {
        // Capacity 0 does not mean full: a carrier made with it takes three items in a row in the
        // first test.
        return *MakeCarrier({50.0f, 0.0f, 50.0f}, {aCapacity}).GetComponent<Interactor>();
    }

    GameObject* stage = nullptr;
};

} // namespace

TEST_F(ItemContainerTest, APlainSourceHandsOutANewStageZeroItemOnEveryCall)
{
    ItemContainer& flourSource = MakeSource("Sources/ItemSource", R"({"#ItemContainer": {"_itemType": "Agriculture_Flour"}})",
                                            {3.0f, 0.0f, 1.0f});
    // Every free flour item was raised before it went back to the pool.
    for (const Handle<GameObject>& free : pooler->GetAllPooledObjects(PrefabFactory::PoolIndexOf(ItemType::Agriculture_Flour)))
        free->GetComponent<Item>()->TryUpgrade(1);
    Interactor& carrier = Standby();

    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(flourSource.Interact(carrier));
    const std::vector<Item*>& items = carrier.Inventories()[0]->CurrentItems();
    ASSERT_EQ(items.size(), 3u);
    for (Item* item : items) {
        EXPECT_EQ(item->Type(), ItemType::Agriculture_Flour);
        // Stage 0 shows that the source resets a reused item, since the free ones were raised
        // above.
        EXPECT_EQ(item->CurrentStage(), 0);
        EXPECT_EQ(item->FinalCost(), 4);
        EXPECT_TRUE(item->gameObject().activeInHierarchy());
    }
    EXPECT_NE(items[0], items[1]);
    EXPECT_NE(items[1], items[2]);
    EXPECT_EQ(flourSource.ModifaerItemContainer(), nullptr);
}

// A refused interaction still has an effect: Interact returns false, yet the item has already left
// the pool and stays active at the source's position without a parent.
TEST_F(ItemContainerTest, AnItemTheCarrierCannotTakeLiesAtTheSource)
{
    ItemContainer& eggSource = MakeSource("Sources/ItemSource", "{}", {3.0f, 0.0f, 1.0f});
    Interactor& carrier = Standby(1);
    EXPECT_TRUE(eggSource.Interact(carrier));
    const size_t freeBefore = pooler->GetAllPooledObjects(10).size();
    EXPECT_FALSE(eggSource.Interact(carrier));
    // The list also holds items in use, as the loop below looks for active ones in it. An
    // unchanged size therefore means that the refused item reused a pooled object instead of
    // enlarging the pool.
    ASSERT_EQ(pooler->GetAllPooledObjects(10).size(), freeBefore);

    int lying = 0;
    for (const Handle<GameObject>& egg : pooler->GetAllPooledObjects(10)) {
        if (!egg->activeSelf() || egg->transform().parent() != nullptr)
            continue;
        ++lying;
        EXPECT_EQ(egg->transform().position(), Vector3(3.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(lying, 1);
}

// The modifier field points at a child that exists but has no modifier component. The source must
// then behave as if the field were unset: two calls in a row succeed, with no closed period
// between them.
TEST_F(ItemContainerTest, AModifierObjectWithoutAModifierLeavesAPlainSource)
{
    GameObject& source = FromJson(R"({"name": "Crate", "components": [
        {"type": "ItemContainer", "_itemType": "Agriculture_Hay", "_modifaerItemContainerGameObject": "./Lid"}],
        "children": [{"name": "Lid"}]})");
    auto& container = *source.GetComponent<ItemContainer>();
    EXPECT_EQ(container.ModifaerItemContainer(), nullptr);
    Interactor& carrier = Standby();
    EXPECT_TRUE(container.Interact(carrier));
    EXPECT_TRUE(container.Interact(carrier));
    EXPECT_FALSE(container.IsInteracting());
    EXPECT_FALSE(container.HasTutorialCheckpoint());
}

TEST_F(ItemContainerTest, ACarrierStandingInAGrowingSourceGetsOneItemPerHarvest)
{
    ItemContainer& bed = MakeSource("Sources/WheatBed");
    StartLoop();
    GameObject& walker = MakeCarrier({6.0f, 0.0f, 0.0f}, {0}, "TestEagerCarrier");
    Interactor& carrier = *walker.GetComponent<Interactor>();
    const std::vector<Item*>& carried = carrier.Inventories()[0]->CurrentItems();
    auto& trigger = *bed.GetComponent<BoxCollider>();

    // Thirty steps of 0.2 take the walker from x = 6 to the bed at x = 0, so it enters the trigger
    // on the way and is standing in it when the loop ends.
    for (int frame = 0; frame < 30; ++frame) {
        walker.transform().Translate({-0.2f, 0.0f, 0.0f});
        world.Step(Frame);
    }
    ASSERT_EQ(carried.size(), 1u) << "one harvest on the way in";
    EXPECT_TRUE(bed.IsInteracting());
    EXPECT_FALSE(trigger.enabled()) << "the trigger is off while the wheat regrows";
    EXPECT_EQ(carried[0]->Type(), ItemType::Agriculture_Wheat);

    // The checks bracket the reopening: 5.0 + 0.9 = 5.9 seconds after the walk the bed is still
    // closed, and at 6.2 the second harvest has happened. The walker stands still meanwhile, so
    // the re-enabled trigger has to pick it up again.
    RunSeconds(5.0f);
    EXPECT_EQ(carried.size(), 1u) << "no exchange while regrowing";
    RunSeconds(0.9f);
    EXPECT_EQ(carried.size(), 1u);
    RunSeconds(0.3f);
    EXPECT_EQ(carried.size(), 2u) << "the reopened trigger gives the standing carrier the next harvest";
    EXPECT_TRUE(bed.IsInteracting());
}

TEST_F(ItemContainerTest, TheSourceReopensInTheFirstFrameTheCountdownGoesBelowZero)
{
    // Zero itself still counts as closed. With delay 1 and frame 0.25, four frames give exactly 0
    // and the fifth gives -0.25; with frame 0.3, three frames leave 0.1 and the fourth gives -0.2.
    // The values 0.25, 0.5 and 1 are exact in binary, so landing on zero does not depend on
    // rounding.
    const struct {
        const char* name;
        float delay;
        float frame;
        int closedFrames; ///< frames after the harvest that still refuse
    } cases[] = {
        {"a countdown landing on zero waits one more frame", 1.0f, 0.25f, 4},
        {"a countdown passing zero reopens in that frame", 1.0f, 0.3f, 3},
        {"a single frame of the whole delay lands on zero", 0.5f, 0.5f, 1},
        {"no delay reopens in the next frame", 0.0f, 0.1f, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CacheCore::Clear();
        ItemContainer& bed =
            MakeSource("Sources/WheatBed", R"({"Growth#ItemContainerModifaer": {"_delayTime": )" + std::to_string(testCase.delay) + "}}",
                       {0.0f, 0.0f, 30.0f});
        auto& modifier = *bed.GetComponentInChildren<ItemContainerModifaer>();
        modifier.AddCached();
        CacheCoreInstaller& loop = GameObject::Create("Loop").AddComponent<CacheCoreInstaller>();
        Interactor& carrier = Standby();

        ASSERT_TRUE(bed.Interact(carrier));
        for (int frame = 0; frame < testCase.closedFrames; ++frame) {
            world.Step(testCase.frame);
            // Asking in each closed frame also shows that a refused interaction does not restart
            // the countdown; otherwise the source would not reopen in the frame expected below.
            EXPECT_FALSE(bed.Interact(carrier)) << "frame " << frame + 1;
        }
        world.Step(testCase.frame);
        EXPECT_FALSE(bed.IsInteracting());
        EXPECT_FALSE(modifier.IsInteracting());
        EXPECT_FLOAT_EQ(modifier.CurrentTime(), testCase.delay) << "the countdown is rearmed";
        EXPECT_TRUE(bed.Interact(carrier));
        GameObject::Destroy(&loop.gameObject());
        GameObject::Destroy(&bed.gameObject());
        world.Step(testCase.frame);
    }
}

TEST_F(ItemContainerTest, AHarvestHidesTheWheatGrowsTheSproutsOverTheDelayAndRipeningShowsItAgain)
{
    ItemContainer& bed = MakeSource("Sources/WheatBed", R"({"Growth#ItemContainerModifaer": {"_delayTime": 2}})");
    StartLoop();
    Transform& wheat = *bed.transform().Find("Growth/Wheat");
    Transform& sprouts = *bed.transform().Find("Growth/Sprouts");
    Interactor& carrier = Standby();

    ASSERT_TRUE(bed.Interact(carrier));
    EXPECT_EQ(wheat.localPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "the hide starts from its own start";
    EXPECT_EQ(sprouts.localScale(), Vector3(1.0f, 0.1f, 1.0f));
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(wheat.localPosition().y, -0.6f);
    // Halfway through the 2-second delay the sprouts are halfway from 0.1 to 1: 0.1 + 0.9 / 2 =
    // 0.55. The tolerance allows for about two frames of growth.
    EXPECT_NEAR(sprouts.localScale().y, 0.55f, 0.02f) << "the growth lasts the whole regrowth";
    RunSeconds(1.04f);
    EXPECT_FALSE(bed.IsInteracting());
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(wheat.localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(sprouts.localScale().y, 1.0f);
}

TEST_F(ItemContainerTest, ATomatoBedShrinksItsTomatoesAtHarvestAndGrowsThemBackWhenRipe)
{
    ItemContainer& bed = MakeSource("Sources/TomatoBed", R"({"Growth#ItemContainerModifaer": {"_delayTime": 1}})");
    StartLoop();
    Transform& tomatoes = *bed.transform().Find("Growth/Tomatoes");
    Interactor& carrier = Standby();

    ASSERT_TRUE(bed.Interact(carrier));
    EXPECT_EQ(carrier.Inventories()[0]->CurrentItems().back()->Type(), ItemType::Tomato);
    // At 0.5 seconds the bed is still closed and the shrinking is finished. At 1.5 seconds the
    // 1-second delay is over and the tomatoes have had up to half a second to grow back.
    RunSeconds(0.5f);
    EXPECT_EQ(tomatoes.localScale(), Vector3::zero());
    RunSeconds(1.0f);
    EXPECT_EQ(tomatoes.localScale(), Vector3::one());
}

TEST_F(ItemContainerTest, ASourceWithoutAMainGrowingLogsWhenItRipensAndWorksOn)
{
    ItemContainer& bed =
        MakeSource("Sources/WheatBed", R"({"Growth#ItemContainerModifaer": {"_delayTime": 0.1, "_mainGrowingObject": null}})");
    StartLoop();
    Interactor& carrier = Standby();
    ASSERT_TRUE(bed.Interact(carrier));
    ScopedLogCapture log;
    RunSeconds(0.2f);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Growing is null Growth"));
    // The missing visual must not stop the rest of the ripening: the trigger comes back on and the
    // next harvest succeeds.
    EXPECT_TRUE(bed.GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(bed.Interact(carrier));
}

TEST_F(ItemContainerTest, AShowReplacesTheRunningOneFromItsOwnStartWithoutCompletingIt)
{
    // Both components scale the same transform, so the visuals run one after the other. The egg
    // run begins at the 0.5 scale left by the tomato run, which does not matter because a show
    // begins from its own start value.
    GameObject& plant = FromJson(R"({"name": "Plant", "components": [
        {"type": "TomatoGrowing",
         "showAnimation": {"start": [0, 0, 0], "end": [2, 2, 2], "duration": 1, "curve": "linear"},
         "hideAnimation": {"start": [1, 1, 1], "end": [0.5, 0.5, 0.5], "duration": 1, "curve": "linear"}},
        {"type": "EggGrowing",
         "showAnimation": {"start": [0, 0, 0], "end": [2, 2, 2], "duration": 1, "curve": "linear"},
         "hideAnimation": {"start": [1, 1, 1], "end": [0.5, 0.5, 0.5], "duration": 1, "curve": "linear"}}]})");
    const struct {
        const char* name;
        std::function<void(bool)> show;
    } visuals[] = {
        {"tomato", [&](bool aVisible) { plant.GetComponent<TomatoGrowing>()->Show(aVisible); }},
        {"egg", [&](bool aVisible) { plant.GetComponent<EggGrowing>()->Show(aVisible); }},
    };
    for (const auto& visual : visuals) {
        SCOPED_TRACE(visual.name);
        visual.show(true);
        RunSeconds(0.5f);
        EXPECT_NEAR(plant.transform().localScale().x, 1.0f, 1e-4f);
        visual.show(false);
        EXPECT_EQ(plant.transform().localScale(), Vector3::one());
        // The show was at 1.0, halfway from 0 to 2, when the hide replaced it. 1.2 seconds covers
        // the 1-second hide as well as the half second the show had left, so a show still running
        // would have reached 2 by now.
        RunSeconds(1.2f);
        EXPECT_EQ(plant.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f)) << "the show never completed over the hide";
    }
}

TEST_F(ItemContainerTest, HarvestingAndRegrowingAllocateNothingOnceWarm)
{
    MakeSource("Sources/WheatBed", R"({"Growth#ItemContainerModifaer": {"_delayTime": 0.5}})");
    StartLoop();
    Interactor& carrier = *MakeCarrier({0.0f, 0.0f, 0.0f}, {1}, "TestEagerCarrier").GetComponent<Interactor>();
    // The carrier hands each harvest straight back to the pool, so the piles, the pool and
    // the scene keep their sizes from one cycle to the next.
    int harvests = 0;
    const auto runCycles = [&](int aFrames) {
        for (int frame = 0; frame < aFrames; ++frame) {
            world.Step(Frame);
            // The number of carried items is 0 or 1 here, so summing it each frame counts
            // harvests. Clearing afterwards makes room again; without it the carrier would stop
            // after its first item.
            harvests += carrier.GetCurrentInventoryCapacity();
            carrier.ClearInventory();
        }
    };
    runCycles(60);
    ASSERT_EQ(harvests, 3);

    // Counting starts here, after three harvests have warmed up the buffers. The 120 measured
    // frames must include four more harvests, or a stalled source would pass with zero
    // allocations.
    const TestSupport::AllocationCounter allocations;
    runCycles(120);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(harvests, 7);
}
