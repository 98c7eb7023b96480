/*
 * Checks navigation as a scene uses it: sources gathered from colliders and surfaces, the mesh
 * built and dropped by stepping the world, the component types in the registry and the cost of
 * walking. Most stages here are made of game objects instead of hand-written sources, so the mesh
 * appears only after a call to world.Step. The allocation test builds its mesh directly, because
 * it measures only the frames after that.
 */
#include "tests/platform/navigation/NavigationTestStage.h"

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/TypeRegistry.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using namespace NavigationTestStage;

namespace {

class NavigationSceneTest : public NavigationFixture {
protected:
    GameObject& AddBox(const char* aName, Vector3 aPosition, Vector3 aSize)
    {
        GameObject& object = GameObject::Create(aName);
        object.transform().SetPosition(aPosition);
        object.AddComponent<BoxCollider>().SetSize(aSize);
        return object;
    }
    /// A 20 x 20 m floor (collider and surface) with its top at y = 0.
    void AddFloor()
    {
        GameObject& floor = AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor.AddComponent<NavMeshSurface>().SetSize({20, 1, 20});
    }
};

} // namespace

// Six boxes give two sources. The floor counts once, as a surface, although it has a collider as
// well; the wall is the only other box that is solid, active and free of navigation components.
TEST_F(NavigationSceneTest, CollectsSurfacesAndSolidCollidersButNotTriggersBodiesOrSwitchedObstacles)
{
    AddFloor();
    AddBox("Wall", {0, 1, 5}, {6, 2, 0.4f});
    AddBox("Trigger", {5, 0.5f, 0}, {2, 1, 2}).GetComponent<BoxCollider>()->SetIsTrigger(true);
    AddBox("Door", {-5, 1, 0}, {2, 2, 0.4f}).AddComponent<NavMeshObstacle>();
    AddBox("Assistant", {0, 1, -5}, {1, 2, 1}).AddComponent<NavMeshAgent>();
    AddBox("Hidden", {0, 1, -8}, {1, 2, 1}).SetActive(false);

    std::vector<NavMeshSource> sources;
    NavMeshBuilder::CollectFromScene(world, sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].kind, NavMeshSourceKind::WalkableSurface);
    EXPECT_EQ(sources[1].kind, NavMeshSourceKind::Obstacle);
    // The centre is taken through the matrix because a source may hold its place in either of
    // them; only the product is the world position.
    EXPECT_EQ(sources[1].localToWorld.MultiplyPoint3x4(sources[1].center), (Vector3{0, 1, 5}));
}

TEST_F(NavigationSceneTest, StageWithASurfaceGetsItsNavMeshAtTheNextFrameAndAgentsWalkIt)
{
    AddFloor();
    AddBox("Wall", {0, 1, 0}, {2, 2, 8});
    NavMeshAgent& agent = AddAgent({-6, 0, 0});
    // The destination is set before a mesh exists, so this also covers a request that has to wait
    // for the build.
    EXPECT_TRUE(agent.SetDestination({6, 0, 0})) << "kept until the mesh is built";
    EXPECT_FALSE(navigation.isBuilt());

    world.Step(kFrame);
    EXPECT_TRUE(navigation.isBuilt());
    Vector3 point;
    // The wall reaches 1 m to either side in x and the mesh keeps another 0.5 m away, so the
    // nearest walkable point is 1.5 m off, beyond the reach of 1 m.
    EXPECT_FALSE(navigation.SamplePosition({0, 0, 0}, 1.0f, point)) << "the wall is baked in";
    EXPECT_LE(WalkToRest(agent), 900);
    EXPECT_LT(Horizontal(agent.transform().position(), {6, 0, 0}), 0.1f);
}

TEST_F(NavigationSceneTest, RegisteredTypesCreateComponentsAndNameTheirFields)
{
    TypeRegistry& registry = TypeRegistry::Instance();
    // Must come before the lookups below, which expect the types to be in the registry.
    RegisterNavigationTypes(registry);
    struct Case {
        const char* type;
        const char* field;
    };
    const Case cases[] = {{"NavMeshAgent", "speed"},         {"NavMeshAgent", "stoppingDistance"}, {"NavMeshObstacle", "carving"},
                          {"NavMeshObstacle", "size"},      {"NavMeshSurface", "center"}};
    for (const Case& test : cases) {
        const TypeDescriptor* descriptor = registry.Find(test.type);
        // A missing type ends the test here, since the lines below use the descriptor.
        ASSERT_NE(descriptor, nullptr) << test.type;
        EXPECT_NE(descriptor->FindField(test.field), nullptr) << test.type << "." << test.field;
        ASSERT_TRUE(descriptor->createComponent) << test.type;
        EXPECT_NE(descriptor->createComponent(), nullptr);
    }
    EXPECT_NE(registry.Find<NavMeshAgent>(), nullptr);
}

TEST_F(NavigationSceneTest, WalkingAgentsAllocateNothingPerFrame)
{
    BuildStage({Ground(-10, 10, -10, 10), Block(-1, 1, -4, 4)});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        // Starts run from z = -8 to 8 and targets from 8 to -8, so the agents' ways cross near the
        // block: agent 0 goes from -8 to 8, agent 4 from 8 to -8, and agent 2 has the block
        // straight ahead.
        NavMeshAgent& agent = AddAgent({-8, 0, -8.0f + 4.0f * static_cast<float>(i)});
        agent.SetDestination({8, 0, 8.0f - 4.0f * static_cast<float>(i)});
        agents.push_back(&agent);
    }
    // Lets the first paths be planned before counting starts; allocations in these frames are
    // allowed.
    world.RunFrames(10, kFrame);

    TestSupport::AllocationCounter counter;
    float remaining = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step(kFrame);
        for (const NavMeshAgent* agent : agents)
            remaining += agent->remainingDistance() + agent->velocity().magnitude();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // The sum over all frames is above zero only if some agent still had a way to go or was
    // moving, so a count of zero cannot come from idle agents.
    EXPECT_GT(remaining, 0.0f);
}

TEST_F(NavigationSceneTest, DisablingTheLastSurfaceDropsTheMeshQuietly)
{
    AddFloor();
    NavMeshAgent& agent = AddAgent({0, 0, 0});
    world.Step(kFrame);
    ASSERT_TRUE(agent.isOnNavMesh());

    GameObject::Find("Floor")->SetActive(false);
    world.Step(kFrame);
    EXPECT_FALSE(navigation.isBuilt());
    EXPECT_FALSE(agent.isOnNavMesh());
    // Losing the last surface is a normal change, unlike a Build call without walkable ground,
    // which does log an error.
    EXPECT_FALSE(log.Contains(LogChannel::Error, "navmesh"));
}
