/*
 * Exercises NavigationWorld directly: building from sources, sampling points, calculating paths
 * and carving obstacles over several frames. Obstacle tests change something, step until no change
 * is pending and then sample the mesh, because the mesh does not follow a change at once. The
 * numbers rest on the 0.5 m margin that is cut away around blocks, obstacles and ground edges.
 */
#include "tests/platform/navigation/NavigationTestStage.h"

using namespace Engine;
using namespace NavigationTestStage;

namespace {

class NavigationWorldTest : public NavigationFixture {};

// Works whether or not the corners begin with the start point, as a repeated point adds 0. No
// corners give 0.
float PathLength(Vector3 aFrom, const std::vector<Vector3>& aCorners)
{
    float length = 0.0f;
    for (const Vector3& corner : aCorners) {
        length += Vector3::Distance(aFrom, corner);
        aFrom = corner;
    }
    return length;
}

} // namespace

TEST_F(NavigationWorldTest, BuildWithoutWalkableGroundFailsWithAClearError)
{
    // One block and no ground: the source is counted in the message but offers nothing to walk on.
    EXPECT_FALSE(navigation.Build({Block(-1, 1, -1, 1)}, SmallStageSettings()));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "navmesh not built: no walkable surface among 1 source(s)"));
    EXPECT_FALSE(navigation.isBuilt());
    Vector3 point;
    EXPECT_FALSE(navigation.SamplePosition({0, 0, 0}, 2.0f, point));
}

TEST_F(NavigationWorldTest, BuildReportsItsTilesAndDuration)
{
    BuildStage({Ground(-10, 10, -10, 10)});
    EXPECT_TRUE(navigation.isBuilt());
    EXPECT_GE(navigation.tileCount(), 9) << "20 m at 4.8 m per tile";
    EXPECT_GT(navigation.lastBuildMilliseconds(), 0.0);
    EXPECT_TRUE(log.Contains(LogChannel::Info, "[NavigationWorld] navmesh built: 1 source(s)"));
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheMeshOnlyWithinReach)
{
    BuildStage({Ground(-10, 10, -10, 10), Block(-1, 1, -1, 1)});
    struct Case {
        Vector3 point;
        float reach;
        bool isFound;
    };
    // The block ends 1 m from the origin and the margin adds 0.5 m, so a reach of 1 m fails and 2
    // m succeeds. The last point is 4.5 m from the mesh edge at x = 9.5.
    const Case cases[] = {
        {{5, 0.5f, 5}, 1.0f, true},   // above the ground
        {{0, 0, 0}, 1.0f, false},     // inside the block, 1.5 m from walkable ground
        {{0, 0, 0}, 2.0f, true},
        {{14, 0, 0}, 2.0f, false},    // beyond the edge
    };
    for (const Case& test : cases) {
        Vector3 found;
        EXPECT_EQ(navigation.SamplePosition(test.point, test.reach, found), test.isFound)
            << test.point.x << "," << test.point.z << " reach " << test.reach;
    }
}

TEST_F(NavigationWorldTest, CalculatePathGoesAroundBlocksAndReportsPartialPaths)
{
    BuildStage({Ground(-10, 10, -10, 10), Block(-1, 1, -4, 4), Ground(13, 15, -1, 1)});
    std::vector<Vector3> corners;
    EXPECT_TRUE(navigation.CalculatePath({-6, 0, 0}, {6, 0, 0}, corners));
    // A way round the block needs two bends and the target, hence at least three corners.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_GT(PathLength({-6, 0, 0}, corners), 14.0f);

    // False does not mean an empty result: the corners are replaced by the path to the closest
    // point. The ground ends at x = 10, so that point is near 9.5.
    EXPECT_FALSE(navigation.CalculatePath({-6, 0, 0}, {14, 0, 0}, corners)) << "the island is not connected";
    ASSERT_FALSE(corners.empty());
    EXPECT_NEAR(corners.back().x, 9.5f, 0.3f) << "ends at the nearest reachable edge";
}

TEST_F(NavigationWorldTest, ObstacleChangesAreCarvedOverSeveralFramesWithinTheTileBudget)
{
    NavMeshBuildSettings settings = SmallStageSettings();
    // With one tile per frame the carving cannot finish in a single step, which makes the budget
    // visible.
    settings.tileRebuildsPerFrame = 1;
    ASSERT_TRUE(navigation.Build({Ground(-10, 10, -10, 10)}, settings));
    // Read before the obstacle is added, so that the comparison below shows the carving has
    // changed the mesh.
    const uint32_t version = navigation.meshVersion();
    NavMeshObstacle& obstacle = AddObstacle({0, 1, 0}, {2, 2, 2});
    // The change is pending as soon as the obstacle is added, before any step.
    EXPECT_TRUE(navigation.hasPendingChanges());

    const int frames = StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    EXPECT_GT(frames, 1) << "the obstacle straddles four tiles, one rebuilt per frame";
    EXPECT_LE(frames, 60);
    EXPECT_NE(navigation.meshVersion(), version);
    EXPECT_TRUE(obstacle.isCarved());
    Vector3 point;
    EXPECT_FALSE(navigation.SamplePosition({0, 0, 0}, 1.0f, point)) << "the obstacle and its 0.5 m margin are cut out";

    obstacle.SetEnabled(false);
    StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    // A reach of 0.5 m is shorter than the 1.5 m from the centre to the rim of the hole, so this
    // passes only if the mesh has been filled in again.
    EXPECT_TRUE(navigation.SamplePosition({0, 0, 0}, 0.5f, point));
}

TEST_F(NavigationWorldTest, MovedObstacleIsCarvedAgainAtItsNewPlace)
{
    BuildStage({Ground(-10, 10, -10, 10)});
    NavMeshObstacle& obstacle = AddObstacle({-4, 1, 0}, {2, 2, 2});
    StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    obstacle.transform().SetPosition({4, 1, 0});
    // Nothing pending could also mean that the move has not been noticed yet. With this step and
    // the one StepUntil takes first, two frames have run before the flag is read.
    world.Step(kFrame);
    StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    Vector3 point;
    // The two places are 8 m apart and the holes about 3 m wide, so neither result can come from
    // the other hole.
    EXPECT_TRUE(navigation.SamplePosition({-4, 0, 0}, 0.5f, point));
    EXPECT_FALSE(navigation.SamplePosition({4, 0, 0}, 1.0f, point));
}

TEST_F(NavigationWorldTest, DestroyedObstacleLeavesNoHoleBehind)
{
    BuildStage({Ground(-10, 10, -10, 10)});
    NavMeshObstacle& obstacle = AddObstacle({0, 1, 0}, {2, 2, 2});
    StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    // The obstacle reference must not be used after this line.
    GameObject::Destroy(&obstacle.gameObject());
    world.Step(kFrame);
    StepUntil([&] { return !navigation.hasPendingChanges(); }, 60);
    Vector3 point;
    EXPECT_TRUE(navigation.SamplePosition({0, 0, 0}, 0.5f, point));
}
