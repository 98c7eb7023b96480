/*
 * Checks how the pooler hands out and grows its pools of inactive copies, and that PrefabFactory
 * draws each item type from the right one. An object is free while it is inactive: GetPooledObject
 * leaves it so, and the caller takes it by activating it and gives it back by deactivating it. The
 * search begins after the slot handed out last and goes round without looking at that slot again,
 * which decides what several of these tests expect. Pools added by a test come after the 21 built
 * from the template.
 */
#include "ItemWorldFixture.h"

#include "platform/log/LogConsole.h"
#include "production/money/Money.h"

#include <algorithm>

using namespace Engine;
using ItemWorld::ItemWorldTest;

namespace {

class ObjectPoolerTest : public ItemWorldTest {
protected:
    [[nodiscard]] bool IsInPool(int aIndex, const GameObject& aObject) const
    {
        const auto& pool = pooler->GetAllPooledObjects(aIndex);
        return std::any_of(pool.begin(), pool.end(), [&](const Handle<GameObject>& aSlot) { return aSlot.Get() == &aObject; });
    }
    [[nodiscard]] int SlotOf(int aIndex, const GameObject* aObject) const
    {
        const auto& pool = pooler->GetAllPooledObjects(aIndex);
        for (size_t slot = 0; slot < pool.size(); ++slot)
            if (pool[slot].Get() == aObject)
                return static_cast<int>(slot);
        return -1;
    }
    /// A new pool of two copies of the wheat template.
    int AddPairPool(bool aIsDynamic)
    {
        // Asks for one copy and relies on the pooler's minimum of two per pool.
        return pooler->AddObject(Resources::LoadTemplate("Items/Agriculture_Wheat"), 1, aIsDynamic);
    }
};

} // namespace

TEST_F(ObjectPoolerTest, BuildsMoneyThenTheTwentyItemPoolsOfFreeCopiesUnderThePooler)
{
    ASSERT_EQ(pooler->PoolCount(), 21);
    for (const Handle<GameObject>& money : pooler->GetAllPooledObjects(0))
        EXPECT_NE(money->GetComponent<Money>(), nullptr);
    for (int index = 0; index < pooler->PoolCount(); ++index) {
        SCOPED_TRACE(index);
        const auto& pool = pooler->GetAllPooledObjects(index);
        EXPECT_FALSE(pool.empty());
        for (const Handle<GameObject>& object : pool) {
            EXPECT_FALSE(object->activeSelf());
            EXPECT_EQ(object->transform().parent(), &pooler->transform());
        }
    }
}

TEST_F(ObjectPoolerTest, EachItemTypeHasItsOwnPoolInTheFixedOrder)
{
    const std::pair<ItemType, int> mapping[] = {
        {ItemType::Bakery_Cake, 1},        {ItemType::Bakery_Donut, 2},       {ItemType::Bakery_Cookie, 3},
        {ItemType::IceCream_Popsicle, 4},  {ItemType::IceCream_Cone, 5},      {ItemType::IceCream_Bucket, 6},
        {ItemType::Juice_Pomegranate, 7},  {ItemType::Juice_Orange, 8},       {ItemType::Juice_Apple, 9},
        {ItemType::Agriculture_Wheat, 11}, {ItemType::Agriculture_Eggs, 10},  {ItemType::Agriculture_Flour, 12},
        {ItemType::Agriculture_Dough, 13}, {ItemType::Agriculture_Bread, 14}, {ItemType::Tomato, 15},
        {ItemType::Butter, 19},            {ItemType::Pizza, 17},             {ItemType::MilkPack, 18},
        {ItemType::TomatoPaste, 16},       {ItemType::Agriculture_Hay, 20},
    };
    for (const auto& [type, index] : mapping) {
        SCOPED_TRACE(std::string(ItemTypeName(type)));
        // Index, item type and pool membership are checked together, because the numbering has to
        // agree with the order of the pools in the template; one swapped pair would hand out the
        // wrong goods.
        EXPECT_EQ(PrefabFactory::PoolIndexOf(type), index);
        Item* item = PrefabFactory::SpawnItem(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type(), type);
        EXPECT_TRUE(IsInPool(index, item->gameObject()));
        EXPECT_FALSE(item->gameObject().activeSelf()) << "the caller activates it";
        EXPECT_EQ(item->transform().parent(), &pooler->transform());
    }
    // The types end at 19, so 20 and -1 are both outside. The fallback 0 is not an error mark but
    // the index of the money pool.
    EXPECT_EQ(PrefabFactory::PoolIndexOf(static_cast<ItemType>(20)), 0);
    EXPECT_EQ(PrefabFactory::PoolIndexOf(static_cast<ItemType>(-1)), 0);
}

TEST_F(ObjectPoolerTest, SpawnMoneyDrawsAPickupFromPoolZero)
{
    Money* money = PrefabFactory::Spawn<Money>(PrefabFactory::MoneyPoolIndex, "Money");
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(IsInPool(0, money->gameObject()));
}

TEST_F(ObjectPoolerTest, TheSearchRunsCyclicallyFromTheSlotHandedOutLast)
{
    const int index = pooler->AddObject(Resources::LoadTemplate("Items/Tomato"), 3, false);
    // Nothing is activated, so every slot but the last handed out stays free.
    std::vector<int> slots;
    for (int request = 0; request < 5; ++request)
        slots.push_back(SlotOf(index, pooler->GetPooledObject(index)));
    // A new pool counts slot 0 as the last one handed out, so the first request gets slot 1, and
    // after slot 2 the search wraps round to 0.
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(ObjectPoolerTest, WithBothOfTwoTakenAndTheLastOneGivenBackOnlyADynamicPoolYieldsAnObject)
{
    const struct {
        const char* name;
        bool isDynamic;
        bool isGrown;
    } cases[] = {{"dynamic grows", true, true}, {"fixed yields nothing", false, false}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const int index = AddPairPool(testCase.isDynamic);
        ASSERT_EQ(pooler->GetAllPooledObjects(index).size(), 2u) << "a pool holds at least two";
        GameObject* first = pooler->GetPooledObject(index);
        first->SetActive(true);
        GameObject* second = pooler->GetPooledObject(index);
        second->SetActive(true);
        ASSERT_NE(first, second);
        second->SetActive(false);

        // The first request took slot 1 and the second slot 0, so slot 0 was handed out last. The
        // search looks at slot 1, finds it in use and stops before slot 0, although that one is
        // free again. A dynamic pool then adds a third object; a fixed one returns null.
        GameObject* next = pooler->GetPooledObject(index);
        EXPECT_EQ(next != nullptr, testCase.isGrown);
        EXPECT_NE(next, second) << "the slot handed out last is not re-examined";
        EXPECT_EQ(pooler->GetAllPooledObjects(index).size(), testCase.isGrown ? 3u : 2u);
        if (next != nullptr) {
            EXPECT_FALSE(next->activeSelf());
            EXPECT_EQ(next->transform().parent(), &pooler->transform());
        }
    }
}

TEST_F(ObjectPoolerTest, WithTheOtherOfTwoGivenBackThatOneComesOutAgain)
{
    const int index = AddPairPool(false);
    GameObject* first = pooler->GetPooledObject(index);
    first->SetActive(true);
    GameObject* second = pooler->GetPooledObject(index);
    second->SetActive(true);
    // Here slot 1 is given back while slot 0 was the last handed out, so the search meets the free
    // slot at its first step.
    first->SetActive(false);
    EXPECT_EQ(pooler->GetPooledObject(index), first);
}

// Spawn activates what it draws, so nothing becomes free again during the loop. The first round
// uses up the initial copies, and the three requests after it add one object each, which makes the
// final size exactly initial + 3.
TEST_F(ObjectPoolerTest, AnExhaustedItemPoolGrowsSoSourcesAlwaysGetAnItem)
{
    const size_t initial = pooler->GetAllPooledObjects(11).size();
    std::vector<Item*> taken;
    for (size_t i = 0; i < initial + 3; ++i) {
        Item& wheat = Spawn(ItemType::Agriculture_Wheat);
        EXPECT_TRUE(std::find(taken.begin(), taken.end(), &wheat) == taken.end()) << "an object in use is never handed out";
        taken.push_back(&wheat);
    }
    EXPECT_EQ(pooler->GetAllPooledObjects(11).size(), initial + 3);
}

TEST_F(ObjectPoolerTest, AnIndexOutsideThePoolListIsLoggedAndYieldsNothing)
{
    ScopedLogCapture log;
    // With 21 pools the valid indices run from 0 to 20, so 21 is the first one past the end.
    EXPECT_EQ(pooler->GetPooledObject(21), nullptr);
    EXPECT_EQ(pooler->GetPooledObject(-1), nullptr);
    EXPECT_TRUE(pooler->GetAllPooledObjects(99).empty());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "ObjectPooler: no pool 21 (there are 21)"));
}

TEST_F(ObjectPoolerTest, ASecondPoolerDestroysItselfAndTheFirstStays)
{
    Instantiate(*Resources::LoadTemplate("Items/ObjectPooler"));
    // Gives the second pooler a frame to remove itself before the shared instance is looked at.
    RunSeconds(ItemWorld::Frame);
    EXPECT_EQ(ObjectPooler::Instance(), pooler);
}
