/*
 * Checks the stages of an item: raising it switches to another stage's shape, adds that stage's
 * cost to the price and fits the collider to it. TryUpgrade takes an absolute level, and Reset
 * goes back to stage 0 and its cost. Most tests draw a reset, active item through Spawn; the one
 * on the first frame calls PrefabFactory directly, because Spawn's own Reset would hide what that
 * frame does. A stage's part, where it has one, grows in through a tween, so its scale needs
 * frames to settle.
 */
#include "ItemWorldFixture.h"

#include "platform/log/LogConsole.h"

using namespace Engine;
using ItemWorld::Frame;
using ItemWorld::ItemWorldTest;

namespace {

class ItemTest : public ItemWorldTest {
protected:
    static GameObject& StageOrigin(Item& aItem, int aStage)
    {
        Transform* origin = aItem.transform().Find("Stage" + std::to_string(aStage));
        EXPECT_NE(origin, nullptr);
        return origin->gameObject();
    }
    // The stage's own box serves as the measure to compare with; its size can be read although
    // that box is disabled and its stage may be hidden.
    static Vector3 StageSize(Item& aItem, int aStage) { return StageOrigin(aItem, aStage).GetComponent<BoxCollider>()->size(); }
};

} // namespace

TEST_F(ItemTest, ResetShowsOnlyStageZeroWithItsPriceAndCollider)
{
    Item& cake = Spawn(ItemType::Bakery_Cake);
    ASSERT_TRUE(cake.TryUpgrade(2));
    cake.Reset();

    EXPECT_EQ(cake.CurrentStage(), 0);
    EXPECT_EQ(cake.FinalCost(), 12);
    EXPECT_TRUE(StageOrigin(cake, 0).activeSelf());
    EXPECT_FALSE(StageOrigin(cake, 1).activeSelf());
    EXPECT_FALSE(StageOrigin(cake, 2).activeSelf());
    EXPECT_EQ(cake.Collider()->size(), StageSize(cake, 0));
}

// The price is a running sum over the upgrades made, not a function of the stage. Cake at 12
// raised to 1 costs 18, raised to 1 again 24; going from 1 down to 0 adds 12 and gives 30. Jumping
// from 0 to 2 adds 8 and leaves out the 6 of stage 1. An item on its last stage refuses whatever
// the level.
TEST_F(ItemTest, UpgradesFollowTheAbsoluteLevelAndStopAtTheLastStage)
{
    // Cake costs per stage: 12, 6, 8. Juice_Apple: 5, 3. Wheat has a single stage of 2.
    const struct {
        const char* name;
        ItemType type;
        std::vector<int> before; ///< upgrades applied first
        int level;
        bool isUpgraded;
        int stage;
        int cost;
    } cases[] = {
        {"stage 0 to 1", ItemType::Bakery_Cake, {}, 1, true, 1, 18},
        {"level 2 from stage 0 skips stage 1", ItemType::Bakery_Cake, {}, 2, true, 2, 20},
        {"the same stage again adds its cost again", ItemType::Bakery_Cake, {1}, 1, true, 1, 24},
        {"a level below the current stage is taken as given", ItemType::Bakery_Cake, {1}, 0, true, 0, 30},
        {"the last stage refuses", ItemType::Bakery_Cake, {2}, 2, false, 2, 20},
        {"the last stage refuses any level", ItemType::Juice_Apple, {1}, 0, false, 1, 8},
        {"a one-stage table always refuses", ItemType::Agriculture_Wheat, {}, 0, false, 0, 2},
        {"a one-stage table refuses level 1", ItemType::Agriculture_Wheat, {}, 1, false, 0, 2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Item& item = Spawn(testCase.type);
        for (int level : testCase.before)
            ASSERT_TRUE(item.TryUpgrade(level));
        EXPECT_EQ(item.TryUpgrade(testCase.level), testCase.isUpgraded);
        EXPECT_EQ(item.CurrentStage(), testCase.stage);
        EXPECT_EQ(item.FinalCost(), testCase.cost);
        for (int stage = 0; stage < item.StageCount(); ++stage)
            EXPECT_EQ(StageOrigin(item, stage).activeSelf(), stage == testCase.stage) << "stage " << stage;
        EXPECT_EQ(item.Collider()->size(), StageSize(item, testCase.stage));
        // An inactive item counts as free, so the pool may hand it out again for a later case;
        // Spawn resets it then.
        item.gameObject().SetActive(false);
    }
}

TEST_F(ItemTest, ALevelOutsideTheStageTableIsRefusedWithAWarning)
{
    Item& juice = Spawn(ItemType::Juice_Apple);
    ScopedLogCapture log;
    EXPECT_FALSE(juice.TryUpgrade(5));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "no stage 5 (last is 1)"));
    EXPECT_EQ(juice.CurrentStage(), 0);
    EXPECT_EQ(juice.FinalCost(), 5);
}

TEST_F(ItemTest, TheStagePartPopsInFromZeroOverHalfASecond)
{
    Item& juice = Spawn(ItemType::Juice_Apple);
    Transform& cap = *juice.transform().Find("Stage1/Cap");
    ASSERT_TRUE(juice.TryUpgrade(1));
    // The part has to be at zero before a frame has run, or it would show at full size for a
    // moment.
    EXPECT_EQ(cap.localScale(), Vector3::zero());

    RunSeconds(0.24f);
    // 12 frames are 0.24 of 0.5 s, where a linear tween would stand at 0.48 and fail; the sine
    // curve is at about 0.68. The 15 frames that follow bring the total to 0.54 s, past the end.
    EXPECT_GT(cap.localScale().x, 0.5f) << "sine ease-out is past half way at half time";
    EXPECT_LT(cap.localScale().x, 1.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(cap.localScale(), Vector3::one());
}

TEST_F(ItemTest, RaisingAgainToTheStageItHasRestoresThePartsFullScale)
{
    Item& cake = Spawn(ItemType::Bakery_Cake);
    Transform& cream = *cake.transform().Find("Stage1/Cream");
    ASSERT_TRUE(cake.TryUpgrade(1));
    RunSeconds(0.1f);
    // Comes five frames into the first tween, while the cream is still small. Taking that passing
    // scale as the goal of the new tween would leave the cream undersized for good.
    ASSERT_TRUE(cake.TryUpgrade(1));
    RunSeconds(0.6f);
    EXPECT_EQ(cream.localScale(), Vector3::one());
}

TEST_F(ItemTest, AStageWithoutAPartUpgradesWithoutATween)
{
    Item& cake = Spawn(ItemType::Bakery_Cake);
    const int tweensBefore = TweenManager::ActiveTweenCount();
    ASSERT_TRUE(cake.TryUpgrade(2));
    EXPECT_EQ(TweenManager::ActiveTweenCount(), tweensBefore);
}

TEST_F(ItemTest, AFreshItemResetsBeforeItsFirstFrameButKeepsAStageSetBeforeIt)
{
    // Animals activate items without a reset: the item's first frame does it.
    Item* fresh = PrefabFactory::SpawnItem(ItemType::Agriculture_Flour);
    ASSERT_NE(fresh, nullptr);
    fresh->gameObject().SetActive(true);
    EXPECT_EQ(fresh->FinalCost(), 0) << "nothing set before the first frame";
    RunSeconds(Frame);
    EXPECT_EQ(fresh->FinalCost(), 4);
    EXPECT_TRUE(fresh->transform().Find("Stage0")->gameObject().activeSelf());

    Item* raised = PrefabFactory::SpawnItem(ItemType::Agriculture_Flour);
    ASSERT_NE(raised, nullptr);
    raised->gameObject().SetActive(true);
    raised->Reset();
    // The stage is set before the item has lived a frame. A first frame that reset regardless
    // would bring back stage 0 at 4 instead of stage 1 at 4 + 2 = 6.
    ASSERT_TRUE(raised->TryUpgrade(1));
    RunSeconds(Frame);
    EXPECT_EQ(raised->CurrentStage(), 1);
    EXPECT_EQ(raised->FinalCost(), 6);
}

TEST_F(ItemTest, AnItemKeepsItsStageAndPriceWhileFreeInThePool)
{
    Item& dough = Spawn(ItemType::Agriculture_Dough);
    ASSERT_TRUE(dough.TryUpgrade(1));
    // Puts the dough back by hand, under the pooler and inactive. Stage and price outlast this, so
    // whoever takes the item next has to call Reset, as Spawn does.
    dough.transform().SetParent(&pooler->transform());
    dough.gameObject().SetActive(false);
    RunSeconds(Frame);
    EXPECT_EQ(dough.CurrentStage(), 1);
    EXPECT_EQ(dough.FinalCost(), 9);
}

TEST_F(ItemTest, EveryItemTemplatePutsTheItemFirstAndKeepsItsStageShapesOutOfPhysics)
{
    // Machines take an object's first behaviour as the thing to raise.
    for (int value = 0; value < ItemTypeCount; ++value) {
        // The cast relies on the item types being numbered from 0 without gaps.
        const auto type = static_cast<ItemType>(value);
        SCOPED_TRACE(std::string(ItemTypeName(type)));
        GameObject* itemTemplate = Resources::LoadTemplate("Items/" + std::string(ItemTypeName(type)));
        ASSERT_NE(itemTemplate, nullptr);
        Behaviour* first = itemTemplate->GetComponent<Behaviour>();
        ASSERT_NE(dynamic_cast<Item*>(first), nullptr);
        auto* item = static_cast<Item*>(first);
        EXPECT_EQ(item->Type(), type);
        ASSERT_NE(item->Collider(), nullptr);
        EXPECT_TRUE(item->Collider()->isTrigger());
        EXPECT_GE(item->StageCount(), 1);
        for (int stage = 0; stage < item->StageCount(); ++stage) {
            // Stage shapes are geometry only: a carried item must not become part of its carrier's body.
            const BoxCollider* shape = StageOrigin(*item, stage).GetComponent<BoxCollider>();
            ASSERT_NE(shape, nullptr) << "stage " << stage;
            EXPECT_FALSE(shape->enabled()) << "stage " << stage;
        }
    }
}
