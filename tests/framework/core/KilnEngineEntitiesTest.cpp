/*
 * Checks how registered entities are sorted into node lists by the components they carry, and how
 * those lists follow later changes. KilnEngine::AddEntity offers an entity to the families,
 * GetNodes hands out the shared list of one node type, and component changes made through
 * KilnEntity update it. The engine is static, so the fixture shuts it down around each test; game
 * objects live in the fixture's World, whose Step carries out pending destruction. Further tests
 * cover systems that walk such lists, registration of whole hierarchies, and changes to a locked
 * list.
 */
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "framework/core/KilnSimpleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Kiln::Core;

namespace {

class Health : public Engine::Component {
public:
    int value = 0;
};
class Speed : public Engine::Component {
public:
    float value = 0.0f;
};
class Tag : public Engine::Component {};
// Can fill a Health slot through its base class, yet has a different run-time type. The test of
// derived components relies on that difference.
class Poison : public Health {};

using HealthNode = KilnNode<Health>;
using MoverNode = KilnNode<Health, Speed>;
using TwinNode = KilnNode<Health, Health>;

class KilnEngineEntitiesTest : public testing::Test {
protected:
    void SetUp() override { KilnEngine::Shutdown(); }
    void TearDown() override { KilnEngine::Shutdown(); }

    /// An active root object with a KilnEntity and the given components.
    template <typename... TComponents>
    KilnEntity& MakeEntity(std::string aName)
    {
        // The fold below adds the components in the order given, and the KilnEntity comes last.
        // The entity is not registered here; each test does that itself, before or after it asks
        // for a node list.
        Engine::GameObject& object = Engine::GameObject::Create(std::move(aName));
        (object.AddComponent<TComponents>(), ...);
        return object.AddComponent<KilnEntity>();
    }

    template <typename TNode>
    static std::vector<KilnEntity*> EntitiesOf(const KilnNodeList<TNode>& aNodes)
    {
        // Collects in index order, so a comparison checks the order of the nodes as well as which
        // entities they belong to.
        std::vector<KilnEntity*> result;
        for (int32_t i = 0; i < aNodes.Count(); ++i)
            result.push_back(aNodes[i].Entity());
        return result;
    }

    // A member, so it still exists when TearDown shuts the engine down.
    Engine::World world;
};

} // namespace

TEST_F(KilnEngineEntitiesTest, AnEntityJoinsTheFamiliesWhoseComponentsItHasAndNodesPointAtThem)
{
    KilnEntity& mover = MakeEntity<Health, Speed>("mover");
    KilnEntity& still = MakeEntity<Health>("still");
    KilnEngine::AddEntity(mover);
    KilnEngine::AddEntity(still);

    // The lists are first asked for after both entities were registered, so a new family has to be
    // filled from the entities already there.
    const auto movers = KilnEngine::GetNodes<MoverNode>();
    const auto healthy = KilnEngine::GetNodes<HealthNode>();

    ASSERT_EQ(movers->Count(), 1);
    EXPECT_EQ((*movers)[0].Entity(), &mover);
    EXPECT_EQ((*movers)[0].Component1(), mover.Get<Health>());
    EXPECT_EQ((*movers)[0].Component2(), mover.Get<Speed>());
    EXPECT_EQ(EntitiesOf(*healthy), (std::vector<KilnEntity*>{&mover, &still})) << "in registration order";
}

TEST_F(KilnEngineEntitiesTest, AddingTheMissingComponentThroughTheEntityPutsItInAtOnce)
{
    KilnEntity& entity = MakeEntity<Health>("e");
    const auto movers = KilnEngine::GetNodes<MoverNode>();
    KilnEngine::AddEntity(entity);
    EXPECT_EQ(movers->Count(), 0);

    // Completes the pair of Health and Speed. The entity's own event carries the change to the
    // family, so no new registration or frame is needed.
    Speed& speed = entity.Add<Speed>();
    ASSERT_EQ(movers->Count(), 1);
    EXPECT_EQ((*movers)[0].Component2(), &speed);
}

TEST_F(KilnEngineEntitiesTest, RemovingAComponentTakesTheEntityOutOnlyOfFamiliesThatUseIt)
{
    KilnEntity& entity = MakeEntity<Health, Speed, Tag>("e");
    KilnEngine::AddEntity(entity);
    const auto movers = KilnEngine::GetNodes<MoverNode>();

    entity.Remove<Tag>();
    EXPECT_EQ(movers->Count(), 1) << "Tag is not a slot of the node type";

    Speed* speed = entity.Get<Speed>();
    // The returned component is still a live object here, because its destruction is only pending.
    EXPECT_EQ(entity.Remove<Speed>(), speed);
    EXPECT_EQ(movers->Count(), 0) << "out at once, though the component goes only at the end of the frame";
    EXPECT_NE(entity.gameObject().GetComponent<Speed>(), nullptr);
    // The step carries out the pending destruction, after which the speed pointer must not be
    // used.
    world.Step(0.02f);
    EXPECT_EQ(entity.gameObject().GetComponent<Speed>(), nullptr);
}

TEST_F(KilnEngineEntitiesTest, AComponentBeingDestroyedNoLongerMatches)
{
    KilnEntity& entity = MakeEntity<Health, Speed>("e");
    KilnEngine::AddEntity(entity);
    const auto movers = KilnEngine::GetNodes<MoverNode>();

    // No Step follows, so Speed is still attached to the object when the next line triggers
    // matching. Matching has to leave out components that wait for destruction, or the entity
    // would be listed again.
    entity.Remove<Speed>();
    entity.Add<Tag>(); // offers the entity to every family again
    EXPECT_EQ(movers->Count(), 0) << "the Speed waiting for destruction must not be picked up";
    EXPECT_FALSE(entity.Has<Speed>());
}

TEST_F(KilnEngineEntitiesTest, MatchingFindsDerivedComponentTypesButRemovalComparesTheExactType)
{
    KilnEntity& entity = MakeEntity<Poison>("e");
    KilnEngine::AddEntity(entity);
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    // The Health slot accepts the Poison, because components are looked up by base class as well.
    ASSERT_EQ(healthy->Count(), 1);
    EXPECT_EQ((*healthy)[0].Component1(), entity.Get<Poison>());
    EXPECT_TRUE(entity.Has(typeid(Poison)));
    EXPECT_FALSE(entity.Has(typeid(Health))) << "the run-time type form matches the exact type";

    entity.Remove<Poison>();
    EXPECT_EQ(healthy->Count(), 1) << "the removed type Poison is not the slot's declared type Health";
}

TEST_F(KilnEngineEntitiesTest, RemovingAComponentTheObjectLacksWarnsAndRaisesNothing)
{
    KilnEntity& entity = MakeEntity<Health>("lonely");
    int raised = 0;
    entity.EventComponentRemoved.Add([&](KilnEntity&, std::type_index) { ++raised; });
    // Must exist before the Remove below so that it catches the warning, which names both the
    // object and the missing type.
    Engine::ScopedLogCapture capture;

    EXPECT_EQ(entity.Remove<Speed>(), nullptr);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "lonely"));
    EXPECT_TRUE(capture.Contains(Engine::LogChannel::Warning, "Speed"));
}

TEST_F(KilnEngineEntitiesTest, RegisteringTwiceListsTheEntityTwiceButFamiliesOnce)
{
    KilnEntity& entity = MakeEntity<Health>("e");
    int announced = 0;
    // Counts announcements: the event is raised for each registration, even if the entity is
    // already registered.
    entity.EventEntityAddedToEngine.Add([&](KilnEntity&) { ++announced; });
    const auto healthy = KilnEngine::GetNodes<HealthNode>();

    KilnEngine::AddEntity(entity);
    KilnEngine::AddEntity(entity);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(KilnEngine::Entities().size(), 2u);
    EXPECT_EQ(healthy->Count(), 1);

    // Registrations are not counted. One RemoveEntity drops one of the two entries, but it already
    // clears the entity's flag and takes its node out of the family.
    KilnEngine::RemoveEntity(entity);
    EXPECT_EQ(KilnEngine::Entities().size(), 1u);
    EXPECT_FALSE(entity.IsAddedToEngine());
    EXPECT_EQ(healthy->Count(), 0);
}

TEST_F(KilnEngineEntitiesTest, AnUnregisteredEntityNoLongerReachesFamiliesWithItsComponentChanges)
{
    KilnEntity& entity = MakeEntity<Health>("e");
    const auto movers = KilnEngine::GetNodes<MoverNode>();
    KilnEngine::AddEntity(entity);
    KilnEngine::RemoveEntity(entity);
    // Health and Speed together would match MoverNode. The list stays empty because unregistering
    // also detached the engine from the entity's events, as the handler count of 0 shows.
    entity.Add<Speed>();
    EXPECT_EQ(movers->Count(), 0);
    EXPECT_EQ(entity.EventComponentAdded.Count(), 0);
}

TEST_F(KilnEngineEntitiesTest, NodeEventsAreRaisedBeforeTheListChanges)
{
    KilnEntity& entity = MakeEntity<Health>("e");
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    std::vector<int32_t> countsSeen;
    // Both handlers read the count while the change is still to come: 0 when the first node is
    // announced, 1 when it is about to go. A handler therefore does not yet find an added node in
    // the list, but still finds a removed one.
    healthy->EventNodeAdded.Add([&](HealthNode&) { countsSeen.push_back(healthy->Count()); });
    healthy->EventNodeRemoved.Add([&](HealthNode&) { countsSeen.push_back(healthy->Count()); });

    KilnEngine::AddEntity(entity);
    KilnEngine::RemoveEntity(entity);
    EXPECT_EQ(countsSeen, (std::vector<int32_t>{0, 1}));
}

TEST_F(KilnEngineEntitiesTest, APooledNodeKeepsItsOldValuesUntilItIsFilledForItsNextEntity)
{
    KilnEntity& first = MakeEntity<Health>("first");
    KilnEntity& second = MakeEntity<Health>("second");
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    KilnEngine::AddEntity(first);
    // The node's address is kept past its removal from the list. That works because the family's
    // pool holds on to the node.
    HealthNode* node = &(*healthy)[0];

    KilnEngine::RemoveEntity(first);
    // Returning a node to the pool does not clear it, so code still holding it reads the previous
    // entity and component.
    EXPECT_EQ(node->Entity(), &first);
    EXPECT_EQ(node->Component1(), first.Get<Health>());

    KilnEngine::AddEntity(second);
    EXPECT_EQ(&(*healthy)[0], node) << "the spare node is handed out again";
    EXPECT_EQ(node->Entity(), &second);
    EXPECT_EQ(node->Component1(), second.Get<Health>());
    // The node is in use at this point and still counted, so a size of 1 shows that both entities
    // were served by one node.
    EXPECT_EQ(KilnEngine::FindFamily<HealthNode>()->Pool().Size(), 1u);
}

TEST_F(KilnEngineEntitiesTest, ANodeTypeWithTwoSlotsOfOneTypeFailsAndStoresNoFamily)
{
    // Compared after the failure: the error must come before the family is stored, leaving the
    // engine as it was.
    const size_t families = KilnEngine::FamilyCount();
    try {
        (void)KilnEngine::GetNodes<TwinNode>();
        FAIL() << "expected a duplicate-slot error";
    } catch (const std::invalid_argument& aError) {
        // The message has to name the repeated component type.
        EXPECT_NE(std::string(aError.what()).find("Health"), std::string::npos) << aError.what();
    }
    EXPECT_EQ(KilnEngine::FamilyCount(), families);
    EXPECT_EQ(KilnEngine::FindFamily<TwinNode>(), nullptr);
}

TEST_F(KilnEngineEntitiesTest, AnIndexOutsideTheNodeListIsARangeError)
{
    KilnEngine::AddEntity(MakeEntity<Health>("e"));
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    // With one node in the list only index 0 is valid. The values try below the range, the first
    // index past the end, and one far outside.
    for (int32_t index : {-1, 1, 100})
        EXPECT_THROW((void)healthy->Item(index), std::out_of_range) << index;
}

TEST_F(KilnEngineEntitiesTest, ReleasingANodeTypeFreezesTheListItsHoldersKeep)
{
    const auto held = KilnEngine::GetNodes<HealthNode>();
    KilnEngine::AddEntity(MakeEntity<Health>("before"));
    // The engine drops the family, but the list lives on through the held pointer. It keeps its
    // one node and receives no later entity.
    KilnEngine::ReleaseNodes(held);
    KilnEngine::AddEntity(MakeEntity<Health>("after"));

    EXPECT_EQ(held->Count(), 1);
    // Asking again builds a new family from all registered entities, so it holds both "before" and
    // "after".
    const auto fresh = KilnEngine::GetNodes<HealthNode>();
    EXPECT_NE(fresh.get(), held.get());
    EXPECT_EQ(fresh->Count(), 2);
}

TEST_F(KilnEngineEntitiesTest, DestroyingARegisteredEntityTakesItsNodesOut)
{
    KilnEntity& entity = MakeEntity<Health>("doomed");
    KilnEngine::AddEntity(entity);
    const auto healthy = KilnEngine::GetNodes<HealthNode>();
    // Nothing unregisters the entity by hand. Destruction is carried out in the Step, and the
    // entity then leaves the engine by itself; the reference must not be used after that.
    Engine::GameObject::Destroy(&entity.gameObject());
    world.Step(0.02f);
    EXPECT_EQ(healthy->Count(), 0);
    EXPECT_TRUE(KilnEngine::Entities().empty());
}

namespace {

// Records the value of each node it visits and can unregister the visited entity on the spot,
// which changes the node list while it is being walked.
class HealthSystem : public KilnSimpleSystem<Health> {
public:
    std::vector<int> seen;
    bool removesVisited = false;

protected:
    void UpdateNode(Health* aHealth) override
    {
        seen.push_back(aHealth->value);
        // The entity is looked up on the component's own object and used without a null check, so
        // a KilnEntity must be there.
        if (removesVisited)
            KilnEngine::RemoveEntity(*aHealth->gameObject().GetComponent<KilnEntity>());
    }
};

// Sums the products of both components, which makes the result depend on each of them arriving.
class MoverSystem : public KilnSimpleSystem<Health, Speed> {
public:
    float total = 0.0f;

protected:
    void UpdateNode(Health* aHealth, Speed* aSpeed) override { total += static_cast<float>(aHealth->value) * aSpeed->value; }
};

} // namespace

TEST_F(KilnEngineEntitiesTest, ASimpleSystemVisitsNodesFromLastToFirstAndMayUnregisterTheOneItVisits)
{
    for (int value : {1, 2, 3}) {
        KilnEntity& entity = MakeEntity<Health>("e" + std::to_string(value));
        entity.Get<Health>()->value = value;
        KilnEngine::AddEntity(entity);
    }
    HealthSystem* system = KilnEngine::Add<HealthSystem>(0);
    // The nodes are walked from index 2 down to 0. Removing the visited one moves only nodes that
    // have already had their turn, so all three are seen, as 3, 2, 1.
    system->removesVisited = true;

    KilnEngine::Execute();
    EXPECT_EQ(system->seen, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(KilnEngine::GetNodes<HealthNode>()->Count(), 0);
}

TEST_F(KilnEngineEntitiesTest, ASimpleSystemPassesTheComponentsInSlotOrder)
{
    KilnEntity& entity = MakeEntity<Health, Speed>("e");
    entity.Get<Health>()->value = 3;
    entity.Get<Speed>()->value = 0.5f;
    KilnEngine::AddEntity(entity);
    MoverSystem* system = KilnEngine::Add<MoverSystem>(0);
    KilnEngine::Execute();
    // 3 times 0.5 gives 1.5 from the single node.
    EXPECT_FLOAT_EQ(system->total, 1.5f);
}

TEST_F(KilnEngineEntitiesTest, RemovingOneOfTwoSystemsOfANodeTypeFreezesTheOthersList)
{
    HealthSystem* kept = KilnEngine::Add<HealthSystem>(0);
    HealthSystem* removed = KilnEngine::Add<HealthSystem>(0);
    // Both systems draw on the same family, and removing one releases it for the node type. The
    // other keeps a list that no longer changes, so systems of one node type are not independent
    // of each other.
    KilnEngine::Remove(*removed);
    KilnEngine::AddEntity(MakeEntity<Health>("late"));
    KilnEngine::Execute();
    EXPECT_TRUE(kept->seen.empty()) << "the shared family was released with the removed system";
}

TEST_F(KilnEngineEntitiesTest, AddEntityWithChildrenStopsAtAnObjectWithoutAnEntityButTheHierarchyWalkGoesOn)
{
    Engine::GameObject& root = Engine::GameObject::Create("Entities");
    Engine::GameObject& plain = Engine::GameObject::Create("plain", root.transform());
    Engine::GameObject& child = Engine::GameObject::Create("child", plain.transform());
    child.AddComponent<Health>();
    KilnEntity& childEntity = child.AddComponent<KilnEntity>();

    // The root object has no KilnEntity, so this form of registration stops there and never gets
    // down to the child.
    KilnEngine::AddEntity(root, true);
    EXPECT_TRUE(KilnEngine::Entities().empty());

    // The hierarchy walk passes through plain although it has no entity, and so reaches the child
    // below it.
    KilnEngine::AddEntitiesFromHierarchy(root.transform());
    EXPECT_EQ(KilnEngine::Entities(), (std::vector<KilnEntity*>{&childEntity}));
}

TEST_F(KilnEngineEntitiesTest, TheHierarchyWalkSkipsInactiveSubtreesAndNotTheParentItself)
{
    Engine::GameObject& root = Engine::GameObject::Create("Stage");
    root.AddComponent<KilnEntity>();
    Engine::GameObject& first = Engine::GameObject::Create("first", root.transform());
    KilnEntity& firstEntity = first.AddComponent<KilnEntity>();
    Engine::GameObject& grandChild = Engine::GameObject::Create("grandChild", first.transform());
    KilnEntity& grandChildEntity = grandChild.AddComponent<KilnEntity>();
    Engine::GameObject& hidden = Engine::GameObject::Create("hidden", root.transform());
    hidden.AddComponent<KilnEntity>();
    Engine::GameObject& underHidden = Engine::GameObject::Create("underHidden", hidden.transform());
    underHidden.AddComponent<KilnEntity>();
    // Only hidden is switched off. The object under it is left out as well, because the walk does
    // not enter an inactive object.
    hidden.SetActive(false);

    KilnEngine::AddEntitiesFromHierarchy("Stage");
    // The entity on Stage itself is missing, since the walk covers only what lies below the named
    // object. A parent comes before its own children.
    EXPECT_EQ(KilnEngine::Entities(), (std::vector<KilnEntity*>{&firstEntity, &grandChildEntity}));

    KilnEngine::RemoveEntitiesFromHierarchy("Stage");
    EXPECT_TRUE(KilnEngine::Entities().empty());
    EXPECT_FALSE(grandChildEntity.IsAddedToEngine());
}

TEST_F(KilnEngineEntitiesTest, AddEntityWithChildrenRegistersAnEntityTreeInIndexOrder)
{
    Engine::GameObject& root = Engine::GameObject::Create("root");
    KilnEntity& rootEntity = root.AddComponent<KilnEntity>();
    Engine::GameObject& a = Engine::GameObject::Create("a", root.transform());
    KilnEntity& aEntity = a.AddComponent<KilnEntity>();
    Engine::GameObject& b = Engine::GameObject::Create("b", root.transform());
    KilnEntity& bEntity = b.AddComponent<KilnEntity>();

    KilnEngine::AddEntity(root, false);
    EXPECT_EQ(KilnEngine::Entities(), (std::vector<KilnEntity*>{&rootEntity}));
    // Takes the root out again so that the next registration does not list it twice.
    KilnEngine::RemoveEntity(rootEntity);
    // The overload for a transform, now with children: the parent comes first, then a and b in
    // sibling order.
    KilnEngine::AddEntity(root.transform(), true);
    EXPECT_EQ(KilnEngine::Entities(), (std::vector<KilnEntity*>{&rootEntity, &aEntity, &bEntity}));
}

TEST_F(KilnEngineEntitiesTest, AHierarchyNameThatMatchesNoActiveObjectAssertsAndDoesNothing)
{
    // This object exists but is inactive. The search by name does not find it, so it fails in the
    // same way as a name nobody has.
    Engine::GameObject& sleeping = Engine::GameObject::Create("Sleeping");
    sleeping.AddComponent<KilnEntity>();
    sleeping.SetActive(false);
    Engine::ScopedLogCapture capture;

    for (const char* name : {"Nowhere", "Sleeping"}) {
        // Forgets the messages of the previous name, so each check sees only its own.
        capture.Clear();
        KilnEngine::AddEntitiesFromHierarchy(name);
        KilnEngine::RemoveEntitiesFromHierarchy(name);
        EXPECT_TRUE(capture.Contains(Engine::LogChannel::Error, std::string("Can't find `") + name + "` object on scene."));
    }
    EXPECT_TRUE(KilnEngine::Entities().empty());
}

TEST_F(KilnEngineEntitiesTest, ALockedNodeListQueuesChangesUntilTheLastUnlock)
{
    KilnNodeList<HealthNode> list;
    HealthNode first, second;
    list.Add(first);
    list.Lock();
    list.Add(second);
    list.Remove(first);
    // While locked, the list shows its old state: second is not in it yet and first is not out.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(&list[0], &first);
    // Replays the queue in call order, adding second and then removing first, which leaves second
    // at index 0.
    list.Unlock();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(&list[0], &second);
}

TEST_F(KilnEngineEntitiesTest, RemovingANodeThatIsNotListedRaisesNothingAndKeepsTheCount)
{
    KilnNodeList<HealthNode> list;
    HealthNode listed, stranger;
    list.Add(listed);
    int raised = 0;
    list.EventNodeRemoved.Add([&](HealthNode&) { ++raised; });
    // A node that is not listed is ignored. A scenario's Remove differs: it calls
    // RemovedFromEngine even for a system it never held.
    list.Remove(stranger);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(list.Count(), 1);
}
