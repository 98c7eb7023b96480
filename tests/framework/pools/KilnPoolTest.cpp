/*
 * Exercises the pool registry, its containers and the component that ties a copy to its pool. The
 * fixture fills the registry from one preset before each test: a Crate pool with two copies and a
 * cap of three, and a Barrel pool with one copy and no growth. Copies go out through KilnPool::Get
 * and come back through ReturnToPool. Count follows the copies waiting in a pool, GrowCount the
 * copies ever made.
 */
#include "../KilnTestWorld.h"

#include "framework/pools/KilnPool.h"
#include "framework/pools/KilnPoolContainer.h"
#include "framework/pools/KilnPoolPreset.h"
#include "framework/pools/KilnPoolable.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"

#include <array>
#include <string>
#include <vector>

using namespace Kiln::Pools;
using Engine::GameObject;

namespace {

enum class Prop { Crate, Barrel };
// Sits beside Prop so that argument-dependent lookup can find it; the unnamed parameter just
// selects the overload. The texts must match the pool names letter for letter, because pools are
// looked up by case-sensitive name.
constexpr auto KilnEnumEntries(Prop)
{
    return std::array{Kiln::Utils::EnumEntry<Prop>{Prop::Crate, "Crate"}, Kiln::Utils::EnumEntry<Prop>{Prop::Barrel, "Barrel"}};
}

class KilnPoolTest : public KilnTest::KilnWorld {
protected:
    // GoogleTest's fatal assertions can't be used in a constructor, so a missing preset is
    // recorded with EXPECT_NE and the early return keeps the loop from reading through null.
    KilnPoolTest()
    {
        const auto* preset = Engine::Resources::Load<KilnPoolPreset>("Pools/Props");
        EXPECT_NE(preset, nullptr);
        if (preset == nullptr)
            return;
        for (const KilnPoolPreset::Item& item : preset->items)
            KilnPool::Add(item);
    }

    // Builds an item without a preset asset. The capacity fields keep their defaults, so a test
    // that needs a cap has to set them itself.
    static KilnPoolPreset::Item ItemOf(const char* aTemplate, int aInitialSize, bool aIsGrow)
    {
        KilnPoolPreset::Item item;
        item.prefab = Engine::Resources::LoadTemplate(aTemplate);
        item.initialSize = aInitialSize;
        item.isGrow = aIsGrow;
        return item;
    }
};

} // namespace

TEST_F(KilnPoolTest, APresetLoadsFromDataWithEveryItemField)
{
    const auto* preset = Engine::Resources::Load<KilnPoolPreset>("Pools/Props");
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->items.size(), 2u);
    const KilnPoolPreset::Item& crate = preset->items[0];
    EXPECT_EQ(crate.prefab->name(), "Crate");
    EXPECT_EQ(crate.initialSize, 2);
    EXPECT_TRUE(crate.isGrow);
    EXPECT_TRUE(crate.isLimitCapacity);
    EXPECT_EQ(crate.maxCapacity, 3);
    EXPECT_EQ(KilnPool::GetPoolNames(), (std::vector<std::string>{"Crate", "Barrel"}));
    // The two copies of initialSize exist as soon as the item is added, before anything is taken.
    EXPECT_EQ(KilnPool::GetContainer("Crate")->Count(), 2);
    EXPECT_EQ(KilnPool::GetContainer("crate"), nullptr) << "names are case-sensitive";
}

TEST_F(KilnPoolTest, ACappedPoolRefusesOnceItsCapIsReachedAndServesAgainAfterAReturn)
{
    KilnPoolContainer& pool = *KilnPool::GetContainer("Crate");
    std::vector<GameObject*> taken;
    // The first two takes empty the pool and the third makes a copy, which brings GrowCount to the
    // cap of 3. A fourth take finds the pool empty and may not grow it.
    for (int i = 0; i < 3; ++i)
        taken.push_back(KilnPool::Get("Crate"));
    for (GameObject* object : taken) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(object->name(), "Crate");
    }
    EXPECT_EQ(pool.GrowCount(), 3) << "the third take made a copy";
    EXPECT_EQ(KilnPool::Get("Crate"), nullptr) << "the cap counts every copy ever made";
    EXPECT_EQ(pool.GrowCount(), 3);

    // A return puts a copy back without lowering GrowCount. The next take therefore gets this same
    // copy, and the one after it is refused again.
    taken[1]->GetComponent<KilnPoolable>()->ReturnToPool();
    EXPECT_FALSE(taken[1]->activeSelf());
    EXPECT_EQ(KilnPool::Get("Crate"), taken[1]);
    EXPECT_EQ(KilnPool::Get("Crate"), nullptr);
}

TEST_F(KilnPoolTest, TheObjectReturnedLastIsTakenFirst)
{
    GameObject* first = KilnPool::Get("Crate");
    GameObject* second = KilnPool::Get("Crate");
    // The pool works as a stack: second goes in, first lands on top of it, and the takes come out
    // in the reverse order.
    second->GetComponent<KilnPoolable>()->ReturnToPool();
    first->GetComponent<KilnPoolable>()->ReturnToPool();
    EXPECT_EQ(KilnPool::Get("Crate"), first);
    EXPECT_EQ(KilnPool::Get("Crate"), second);
}

TEST_F(KilnPoolTest, APoolWithoutGrowthGivesNothingWhenEmpty)
{
    GameObject* barrel = KilnPool::Get("Barrel");
    ASSERT_NE(barrel, nullptr);
    // The single copy is out and growth is off, so the take gives null and GrowCount stays at 1.
    EXPECT_EQ(KilnPool::Get("Barrel"), nullptr);
    EXPECT_EQ(KilnPool::GetContainer("Barrel")->GrowCount(), 1);
}

TEST_F(KilnPoolTest, CallbacksFireOnceAndEventsEveryTimeBeforeTheObjectChangesState)
{
    GameObject* crate = KilnPool::Get("Crate");
    auto& poolable = *crate->GetComponent<KilnPoolable>();
    std::vector<std::string> calls;
    // The handlers read the active flag at the moment they run. A return is announced while the
    // object is still active and a take while it is still inactive, so a handler sees the state
    // before the change.
    poolable.EventPlacedToPool.Add([&] { calls.push_back(std::string("placed, active ") + (crate->activeSelf() ? "yes" : "no")); });
    poolable.EventExtractedFromPool.Add([&] { calls.push_back(std::string("extracted, active ") + (crate->activeSelf() ? "yes" : "no")); });
    poolable.OnReturned([&] { calls.push_back("returned once"); }).OnExtracted([&] { calls.push_back("extracted once"); });

    // The crate is already out, so each round returns it first and then takes it again. Round one
    // logs four lines, with each one-shot callback ahead of its event; round two logs the two
    // event lines alone.
    for (int round = 0; round < 2; ++round) {
        poolable.ReturnToPool();
        ASSERT_EQ(KilnPool::Get("Crate"), crate);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"returned once", "placed, active yes", "extracted once", "extracted, active no",
                                               "placed, active yes", "extracted, active no"}));
}

TEST_F(KilnPoolTest, MisusesWarnAndChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* line;
    };
    GameObject& stray = GameObject::Create("Stray");
    auto& strayPoolable = stray.AddComponent<KilnPoolable>();
    KilnPoolContainer& pool = *KilnPool::GetContainer("Crate");
    // Each act commits one misuse and line is the warning it must cause. In the last case Top()
    // leaves the copy in the pool, so returning it is a second return.
    const Case cases[] = {
        {"unknown pool", [] { EXPECT_EQ(KilnPool::Get("Anvil"), nullptr); }, "Can't find the `Anvil` in the pool!"},
        {"no pool", [&] { strayPoolable.ReturnToPool(); }, "Object `Stray` is not polled and trying to returning to the pool."},
        {"null", [&] { pool.Add(nullptr); }, "Can't add object into pool because it is null!"},
        {"twice", [&] { pool.Top()->ReturnToPool(); }, "Object `Crate` is already in the pool!"},
    };
    for (const Case& aCase : cases) {
        // Without this, a warning left by an earlier case could satisfy the check of a later one.
        log.Clear();
        aCase.act();
        EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, aCase.line)) << aCase.what;
        EXPECT_EQ(pool.Count(), 2) << aCase.what;
        EXPECT_TRUE(stray.activeSelf()) << aCase.what;
    }
}

TEST_F(KilnPoolTest, ATemplateWithoutPoolableYieldsAPoolThatNeverServesAndLeavesNoCopyBehind)
{
    KilnPool::Add(ItemOf("Templates/Bare", 1, true));
    EXPECT_TRUE(log.Contains(Engine::LogChannel::Warning, "Component `KilnPoolable` not found for the prefab `Bare`."));
    EXPECT_EQ(KilnPool::Get("Bare"), nullptr);
    // Destroyed objects are gone after the next frame, so the search for copies under the holder
    // waits for one.
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("Bare/Bare"), nullptr) << "the unusable copies are destroyed";
    EXPECT_NE(GameObject::Find("Bare"), nullptr) << "the pool's holder stays";
}

TEST_F(KilnPoolTest, TypedAndEnumerationFormsFindTheSamePools)
{
    KilnPoolable* crate = KilnPool::Get<KilnPoolable>(Prop::Crate, Engine::Vector3{1, 2, 3});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().position(), (Engine::Vector3{1, 2, 3}));
    EXPECT_NE(KilnPool::Get(Prop::Barrel), nullptr);
    EXPECT_EQ(KilnPool::Get<KilnPoolable>("Barrel"), nullptr) << "the barrel pool does not grow";
    // A second pool may carry a name already in use; it is listed as its own entry at the end. It
    // starts with no copy, and the barrel is out at this point, yet both pools must still show up
    // as holding a KilnPoolable.
    KilnPool::Add(ItemOf("Templates/Crate", 0, true));
    EXPECT_EQ(KilnPool::GetPoolNames<KilnPoolable>(), (std::vector<std::string>{"Crate", "Barrel", "Crate"}))
        << "empty pools are grown by one copy for the test";
}

TEST_F(KilnPoolTest, DebugInfoReportsEveryPoolThatMadeCopies)
{
    KilnPool::Get("Crate");
    KilnPool::Get("Crate");
    KilnPool::Get("Crate");
    KilnPool::DebugInfo();
    // The figure includes the initial copies: two crates plus the one made by the third take.
    // Barrel reports 1 although nothing was taken from it.
    EXPECT_TRUE(log.Contains("Pool `Crate` grew by 3"));
    EXPECT_TRUE(log.Contains("Pool `Barrel` grew by 1"));
}

TEST_F(KilnPoolTest, ACopyDestroyedByItsSceneLeavesThePool)
{
    KilnPoolContainer& pool = *KilnPool::GetContainer("Crate");
    // Top() shows the copy that would be served next without taking it out. Once that copy is
    // destroyed the pool must drop it, going from 2 to 1, so that Get serves the remaining copy
    // and not a dead one.
    KilnPoolable* top = pool.Top();
    GameObject::Destroy(&top->gameObject());
    StepFrames(1);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_NE(pool.Get(), nullptr);
}
