/*
 * Walks agents around walls, through doorways and towards targets they cannot reach, and checks
 * where they come to rest. A test builds a small stage, adds obstacles and an agent, sets a
 * destination and steps the fixture's world until the agent rests or the frame limit runs out. The
 * same kind of wall is tried as a source baked into the mesh and as an obstacle carved out of it,
 * and both must cause a detour. Expected distances follow from the 0.5 m that the mesh keeps from
 * walls and ground edges.
 */
#include "tests/platform/navigation/NavigationTestStage.h"

#include <cmath>

using namespace Engine;
using namespace NavigationTestStage;

namespace {

/// A box on the ground in its own frame: centre, full size and yaw in degrees.
struct GroundBox {
    Vector3 center;
    Vector3 size;
    float yawDegrees = 0.0f;

    /// How far aPoint is outside the box, horizontally (negative inside).
    [[nodiscard]] float Clearance(Vector3 aPoint) const
    {
        const float radians = yawDegrees * 0.017453292f;
        const float dx = aPoint.x - center.x;
        const float dz = aPoint.z - center.z;
        // Turns the offset back by the yaw so the box can be measured as axis aligned. At 90
        // degrees a point 1 m along world x gets localX 0 and localZ 1, so size.z applies to it.
        const float localX = std::cos(radians) * dx - std::sin(radians) * dz;
        const float localZ = std::sin(radians) * dx + std::cos(radians) * dz;
        const float outX = std::fabs(localX) - size.x * 0.5f;
        const float outZ = std::fabs(localZ) - size.z * 0.5f;
        // Inside, neither value is positive and the larger one belongs to the nearest face: the
        // centre of a 2 x 8 m box gives max(-1, -4) = -1.
        if (outX <= 0.0f && outZ <= 0.0f)
            return std::max(outX, outZ);
        // An axis on which the point lies within the box counts as 0, which leaves the distance to
        // a face or a corner. For an unturned 2 x 8 m box at the origin, x 2, z 0 gives 1 and x 2,
        // z 5 gives hypot(1, 1), about 1.41.
        return std::hypot(std::max(outX, 0.0f), std::max(outZ, 0.0f));
    }
};

enum class BlockKind { BakedSource, CarvedObstacle };

struct DetourCase {
    const char* name;
    BlockKind kind;
    GroundBox box;
};

class NavMeshDetourTest : public NavigationFixture, public testing::WithParamInterface<DetourCase> {};

// GoogleTest makes these part of the test names, so they must be unique and free of spaces and
// punctuation.
std::string CaseName(const testing::TestParamInfo<DetourCase>& aInfo) { return aInfo.param.name; }

} // namespace

TEST_P(NavMeshDetourTest, AgentWalksAroundTheObstacleAndNeverEntersIt)
{
    const DetourCase& test = GetParam();
    std::vector<NavMeshSource> sources{Ground(-10, 10, -10, 10)};
    if (test.kind == BlockKind::BakedSource) {
        // The box is centred on its own origin because the matrix below places it; giving the
        // centre here too would shift it twice.
        NavMeshSource block = NavMeshSource::Box({0, 0, 0}, test.box.size, NavMeshSourceKind::Obstacle);
        block.localToWorld = Matrix4x4::TRS(test.box.center, Quaternion::Euler(0, test.box.yawDegrees, 0), Vector3::one());
        sources.push_back(block);
    } else {
        AddObstacle(test.box.center, test.box.size, test.box.yawDegrees);
    }
    BuildStage(sources);

    const Vector3 start{-6, 0, 0};
    const Vector3 target{6, 0, 0};
    NavMeshAgent& agent = AddAgent(start);
    ASSERT_TRUE(agent.SetDestination(target));
    float walked = 0.0f;
    float clearance = 100.0f;
    Vector3 previous = start;
    // The callback runs after each step, so walked adds up the real track and clearance keeps the
    // closest approach of the whole walk, not just of its end.
    const int frames = WalkToRest(agent, 900, [&] {
        const Vector3 position = agent.transform().position();
        walked += Horizontal(position, previous);
        previous = position;
        clearance = std::min(clearance, test.box.Clearance(position));
    });

    EXPECT_LE(frames, 900);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f);
    // Around the 2 x 8 m wall the shortest way bends at x -1.5 and 1.5, z 4.5: about 6.4 + 3 + 6.4
    // = 15.7 m, against 12 m straight through.
    EXPECT_GT(walked, Horizontal(start, target) + 2.0f) << "the detour is longer than the straight line";
    EXPECT_GT(clearance, 0.4f) << "keeps about its radius of 0.5 m from the box";
}

// The long wall reaches from z = -9.5 to 5.5. The 0.5 m strip left at its lower end is too narrow
// for the agent, so the way round is at the upper end.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, NavMeshDetourTest,
    testing::Values(DetourCase{"BakedWall", BlockKind::BakedSource, {{0, 1, 0}, {2, 2, 8}}},
                    DetourCase{"BakedTurnedWall", BlockKind::BakedSource, {{0, 1, 0}, {1, 2, 9}, 30.0f}},
                    DetourCase{"CarvedWall", BlockKind::CarvedObstacle, {{0, 1, 0}, {2, 2, 8}}},
                    DetourCase{"CarvedTurnedWall", BlockKind::CarvedObstacle, {{0, 1, 0}, {1, 2, 9}, 30.0f}},
                    DetourCase{"CarvedLongWallOfManyPieces", BlockKind::CarvedObstacle, {{0, 1, -2}, {1, 2, 15}}}),
    CaseName);

namespace {

/// Ground split by a wall along z = 0 with doorways 2 m wide at the given x.
class NavMeshDoorTest : public NavigationFixture {
protected:
    // Doorways must be given in ascending order and lie within the ground, since each block starts
    // where the previous doorway ended. For -5 and 5 the blocks span -10 to -6, -4 to 4 and 6 to
    // 10.
    void BuildWallWithDoorways(std::initializer_list<float> aDoorways)
    {
        std::vector<NavMeshSource> sources{Ground(-10, 10, -10, 10)};
        float from = -10.0f;
        for (float doorway : aDoorways) {
            sources.push_back(Block(from, doorway - 1.0f, -0.2f, 0.2f));
            from = doorway + 1.0f;
        }
        sources.push_back(Block(from, 10.0f, -0.2f, 0.2f));
        BuildStage(sources);
    }
    /// Steps until the navmesh has carved every change.
    void SettleMesh()
    {
        StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_FALSE(navigation.hasPendingChanges());
    }
};

} // namespace

TEST_F(NavMeshDoorTest, ClosedDoorStopsTheAgentAtItsNearestPointAndOpeningItLetsItThrough)
{
    BuildWallWithDoorways({0.0f});
    NavMeshObstacle& door = AddObstacle({0, 1, 0}, {2, 2, 0.4f});
    // Carving has to finish first, so that the agent's first path already meets a closed door.
    SettleMesh();

    NavMeshAgent& agent = AddAgent({0, 0, -6});
    const Vector3 target{0, 0, 6};
    ASSERT_TRUE(agent.SetDestination(target));
    ASSERT_LE(WalkToRest(agent), 900);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    EXPECT_TRUE(agent.hasPath());
    const Vector3 waiting = agent.transform().position();
    EXPECT_LT(waiting.z, -0.2f) << "on its own side of the door";
    EXPECT_GT(waiting.z, -2.0f) << "close to the door";
    EXPECT_LT(std::fabs(waiting.x), 1.0f);
    EXPECT_LT(Horizontal(agent.destination(), waiting), 0.1f) << "the destination is the nearest reachable point";

    world.RunFrames(30, kFrame);
    EXPECT_LT(Horizontal(agent.transform().position(), waiting), 1e-3f) << "it waits without pushing on";

    // No new SetDestination follows: the agent must still remember the target it was given,
    // although destination() reported the nearest reachable point.
    door.SetEnabled(false);
    ASSERT_LE(WalkToRest(agent), 900);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshDoorTest, DoorClosingAheadMakesTheAgentReplanThroughTheOtherDoorway)
{
    BuildWallWithDoorways({-5.0f, 5.0f});
    NavMeshObstacle& leftDoor = AddObstacle({-5, 1, 0}, {2, 2, 0.4f});
    // Switched off before the agent plans, so that its first path leads through the left doorway,
    // the direct way.
    leftDoor.SetEnabled(false);

    NavMeshAgent& agent = AddAgent({-5, 0, -8});
    const Vector3 target{-5, 0, 8};
    ASSERT_TRUE(agent.SetDestination(target));
    world.RunFrames(20, kFrame);
    ASSERT_LT(std::fabs(agent.transform().position().x + 5.0f), 0.5f) << "heading straight for the left doorway";

    leftDoor.SetEnabled(true);
    float farthestRight = -10.0f;
    // The limit is doubled to 60 s because the agent has to cross to x = 5 and back again.
    ASSERT_LE(WalkToRest(agent, 1800, [&] { farthestRight = std::max(farthestRight, agent.transform().position().x); }), 1800);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f);
    EXPECT_GT(farthestRight, 4.0f) << "went through the right doorway";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(NavMeshDoorTest, AgentInsideANewlyCarvedObstacleIsMovedToTheNearestMeshPoint)
{
    BuildStage({Ground(-10, 10, -10, 10)});
    // Slightly off centre, which makes the +x side of the crate the nearest way out.
    NavMeshAgent& agent = AddAgent({0.3f, 0, 0});
    world.RunFrames(2, kFrame);
    AddObstacle({0, 1, 0}, {3, 2, 3}, 0.0f, "Crate");
    SettleMesh();
    world.RunFrames(2, kFrame);

    const GroundBox crate{{0, 1, 0}, {3, 2, 3}};
    EXPECT_GT(crate.Clearance(agent.transform().position()), 0.3f);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({6, 0, 6}));
    EXPECT_LE(WalkToRest(agent), 900);
}

// The distance includes the 0.5 m margin. The first ground ends at x = 0, so its mesh ends at
// -0.5, 5.5 m from the target at 5; the enclosure starts at x = 2, so the mesh outside ends at
// 1.5, 3.5 m away.
struct IslandCase {
    const char* name;
    std::vector<NavMeshSource> sources;
    Vector3 target;
    float nearestReachableDistance; ///< from the target to the closest reachable point
};

class NavMeshUnreachableTest : public NavigationFixture, public testing::WithParamInterface<IslandCase> {};

TEST_P(NavMeshUnreachableTest, UnreachableTargetEndsAtTheNearestReachablePoint)
{
    BuildStage(GetParam().sources);
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    // An unreachable target is still accepted; only the path status tells that the way is partial.
    ASSERT_TRUE(agent.SetDestination(GetParam().target));
    const int frames = WalkToRest(agent, 900);
    ASSERT_LE(frames, 900) << "comes to rest instead of trying forever";
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    // The search picks the closest polygon it reached, so the end may be a little off the very nearest point.
    const float distance = Horizontal(agent.transform().position(), GetParam().target);
    EXPECT_LT(distance, GetParam().nearestReachableDistance + 0.5f);
    // The lower bound catches an agent that left the mesh and got closer than its edge allows.
    EXPECT_GT(distance, GetParam().nearestReachableDistance - 0.1f);
    world.RunFrames(30, kFrame);
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Islands, NavMeshUnreachableTest,
    testing::Values(IslandCase{"SeparateIsland", {Ground(-10, 0, -5, 5), Ground(3, 7, -2, 2)}, {5, 0, 0}, 5.5f},
                    IslandCase{"WalledEnclosure",
                               {Ground(-10, 10, -10, 10), Block(2, 8, -3.2f, -3), Block(2, 8, 3, 3.2f), Block(2, 2.2f, -3, 3),
                                Block(7.8f, 8, -3, 3)},
                               {5, 0, 0},
                               3.5f}),
    [](const testing::TestParamInfo<IslandCase>& aInfo) { return std::string(aInfo.param.name); });
