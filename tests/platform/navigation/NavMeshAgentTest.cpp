/*
 * Sends NavMeshAgents across a flat floor and checks when they arrive, where they stop and how
 * they react to being stopped, reset, warped or refused. The fixture builds the floor before each
 * test; a test then adds an agent, sets a destination and steps the world in fixed frames. A path
 * is found during those steps, not inside SetDestination, so the agent reports it as pending at
 * first. Positions are compared with small tolerances because the agent brakes towards its target.
 */
#include "tests/platform/navigation/NavigationTestStage.h"

#include <cmath>
#include <limits>

using namespace Engine;
using namespace NavigationTestStage;

namespace {

class NavMeshAgentTest : public NavigationFixture {
protected:
    void SetUp() override { BuildStage({Ground(-10, 10, -10, 10)}); }
};

struct SpeedCase {
    float speed;
};

// Joins the stage of NavMeshAgentTest with a parameter, so SetUp builds a fresh floor for each
// speed.
class NavMeshAgentSpeedTest : public NavMeshAgentTest, public testing::WithParamInterface<SpeedCase> {};

} // namespace

TEST_P(NavMeshAgentSpeedTest, WalksAcrossTheFloorAndArrivesInTimeForItsSpeed)
{
    const float speed = GetParam().speed;
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    agent.SetSpeed(speed);
    const Vector3 target{8, 0, 6};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.pathPending());
    // Infinity keeps a check such as "remaining distance below the stopping distance" from passing
    // before the path is known.
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity()) << "unknown while pending";

    float fastest = 0.0f;
    // The walk is about 21.3 m, which takes over 14 s at 1.5 m/s, so the cap is twice the 900
    // frames used elsewhere. The callback records the top speed reached on the way.
    const int frames = WalkToRest(agent, 1800, [&] { fastest = std::max(fastest, agent.velocity().magnitude()); });

    const float straight = Horizontal({-8, 0, -8}, target);
    const float seconds = static_cast<float>(frames) * kFrame;
    // A lower bound as well as an upper one: arriving sooner than the straight line allows at full
    // speed would mean the agent had jumped or gone too fast.
    EXPECT_GT(seconds, straight / speed);
    EXPECT_LT(seconds, straight / speed + 2.5f) << "accelerating and braking cost little";
    EXPECT_LE(fastest, speed * 1.01f);
    // Without this, an agent that crept along below its set speed could pass the other speed
    // check.
    EXPECT_GT(fastest, speed * 0.95f);
    EXPECT_LT(Horizontal(agent.transform().position(), target), 0.1f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.2f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NavMeshAgentSpeedTest, testing::Values(SpeedCase{1.5f}, SpeedCase{3.5f}, SpeedCase{6.0f}));

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkThatFarFromTheTarget)
{
    NavMeshAgent& agent = AddAgent({-6, 0, 0});
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    // Velocity is also zero before the walk starts, so the condition waits for the path to be
    // ready too; otherwise it would hold before the first move.
    ASSERT_LE(StepUntil([&] { return !agent.pathPending() && agent.velocity().magnitude() < 1e-3f && agent.hasPath(); }, 900), 900);
    const float gap = Horizontal(agent.transform().position(), {6, 0, 0});
    // The window is uneven: braking may carry the agent up to 0.3 m inside the 1.5 m, but it may
    // stop only 0.05 m outside it.
    EXPECT_LE(gap, 1.55f);
    EXPECT_GT(gap, 1.2f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesHoldsItsPathAndResumesWhenReleased)
{
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    world.RunFrames(45, kFrame);
    const float before = agent.remainingDistance();
    agent.SetIsStopped(true);
    world.RunFrames(30, kFrame); // 3.5 m/s brakes at 8 m/s^2 within half a second
    // Taken once braking is over, so the next 30 frames measure drift alone and not the distance
    // spent slowing down.
    const Vector3 held = agent.transform().position();
    world.RunFrames(30, kFrame);

    EXPECT_TRUE(agent.isStopped());
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
    EXPECT_LT(Horizontal(agent.transform().position(), held), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), before);

    agent.SetIsStopped(false);
    EXPECT_LE(WalkToRest(agent), 900);
    EXPECT_LT(Horizontal(agent.transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, ResetPathDropsThePathAndTheAgentComesToRestShortOfTheTarget)
{
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    world.RunFrames(30, kFrame);
    agent.ResetPath();
    // These hold at once, with no step in between. The remaining distance is now 0, not infinity,
    // so a distance check alone cannot tell a dropped path from an arrival; hasPath must be asked
    // as well.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Invalid);

    world.RunFrames(60, kFrame);
    EXPECT_LT(agent.velocity().magnitude(), 1e-3f);
    // The walk from x = -8 to 8 ends before its halfway point.
    EXPECT_LT(agent.transform().position().x, 0.0f);
}

TEST_F(NavMeshAgentTest, TurnsToFaceItsMotionOnlyWithUpdateRotation)
{
    struct Case {
        bool updateRotation;
        Vector3 expectedForward;
    };
    // Both agents walk along +x. The one that turns ends up facing right, the other keeps the
    // forward it was created with.
    const Case cases[] = {{true, Vector3::right()}, {false, Vector3::forward()}};
    float z = -6.0f;
    for (const Case& test : cases) {
        NavMeshAgent& agent = AddAgent({-8, 0, z});
        agent.SetUpdateRotation(test.updateRotation);
        ASSERT_TRUE(agent.SetDestination({8, 0, z}));
        world.RunFrames(60, kFrame);
        const Vector3 forward = agent.transform().forward();
        EXPECT_NEAR(forward.x, test.expectedForward.x, 0.05f) << "updateRotation " << test.updateRotation;
        EXPECT_NEAR(forward.z, test.expectedForward.z, 0.05f) << "updateRotation " << test.updateRotation;
        // The first agent is still on the floor during the second case, so the second walks 12 m
        // away, at z = 6, where the two cannot get in each other's way.
        z += 12.0f;
    }
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAndItWalksOnFromThere)
{
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    world.RunFrames(10, kFrame);
    // The height of 0.3 is off the floor on purpose, to show that Warp snaps to the mesh. No new
    // destination is set afterwards: the earlier one must outlast the warp.
    ASSERT_TRUE(agent.Warp({5, 0.3f, 5}));
    EXPECT_LT(Horizontal(agent.transform().position(), {5, 0, 5}), 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.2f) << "snapped to the mesh";

    const int frames = WalkToRest(agent);
    // The full 16 m at 3.5 m/s would take over 4.5 s, so the 4 s limit fails an agent that walked
    // the old path.
    EXPECT_LT(static_cast<float>(frames) * kFrame, 4.0f) << "walks the 5.8 m from the warp point, not the 16 m";
    EXPECT_LT(Horizontal(agent.transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromOutsideTeleportsTheAgent)
{
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    world.RunFrames(2, kFrame);
    // The frames before this let the agent settle at its first place. From the new place the
    // target is 3 m away, from the old one about 12.5 m, so an agent that snapped back would face
    // a much longer walk under the tighter cap of 120 frames.
    agent.transform().SetPosition({3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({3, 0, 6}));
    EXPECT_LE(WalkToRest(agent, 120), 120);
    EXPECT_LT(Horizontal(agent.transform().position(), {3, 0, 6}), 0.1f);
}

TEST_F(NavMeshAgentTest, DestinationSetBeforeTheMeshExistsIsWalkedOnceItIsBuilt)
{
    // Removes the floor that SetUp built, so the agent is added to a world without a mesh.
    navigation.Clear();
    NavMeshAgent& agent = AddAgent({-4, 0, 0});
    // With no mesh at all the destination is accepted and kept pending; it is refused only when a
    // mesh exists and lies too far from it.
    EXPECT_TRUE(agent.SetDestination({4, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    world.RunFrames(5, kFrame);
    EXPECT_LT(Horizontal(agent.transform().position(), {-4, 0, 0}), 1e-3f);

    BuildStage({Ground(-10, 10, -10, 10)});
    // Building places waiting agents on the mesh at once, before any step.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LE(WalkToRest(agent), 900);
    EXPECT_LT(Horizontal(agent.transform().position(), {4, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, RefusesDestinationsFarFromTheMeshAndKeepsItsPath)
{
    NavMeshAgent& agent = AddAgent({-8, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "no navmesh near the destination"));
    EXPECT_LE(WalkToRest(agent), 900);
    // Arriving at x = 8 shows that the refused call did not disturb the path already set.
    EXPECT_LT(Horizontal(agent.transform().position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, AgentFarFromTheMeshStaysOffItAndRefusesDestinations)
{
    NavMeshAgent& agent = AddAgent({30, 0, 30}, "Stray");
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"Stray\": no navmesh within 2 m"));
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    world.RunFrames(5, kFrame);
    // Exact equality: the agent is neither snapped nor moved while it is off the mesh.
    EXPECT_EQ(agent.transform().position(), (Vector3{30, 0, 30}));
}

TEST_F(NavMeshAgentTest, TwoAgentsCrossingPathsBothArriveWithoutOverlapping)
{
    NavMeshAgent& left = AddAgent({-6, 0, 0}, "Left");
    NavMeshAgent& right = AddAgent({6, 0, 0}, "Right");
    // The two walk almost head-on along the same line, with targets shifted by only 0.5 m each
    // way, so they must steer round each other to pass.
    ASSERT_TRUE(left.SetDestination({6, 0, 0.5f}));
    ASSERT_TRUE(right.SetDestination({-6, 0, -0.5f}));
    // Starts above the 12 m the agents begin apart, so the first frame already replaces it.
    float closest = 100.0f;
    StepUntil([&] { return IsAtRest(left) && IsAtRest(right); }, 900,
              [&] { closest = std::min(closest, Horizontal(left.transform().position(), right.transform().position())); });
    EXPECT_LT(Horizontal(left.transform().position(), {6, 0, 0.5f}), 0.1f);
    EXPECT_LT(Horizontal(right.transform().position(), {-6, 0, -0.5f}), 0.1f);
    EXPECT_GT(closest, 0.8f) << "two radii of 0.5 m, a little give allowed";
}
