/*
 * These tests drive the player with scripted touches and check where it goes, which way its model
 * faces and what the animator is told. Each test spawns a player, starts the loop and then usually
 * steers. That order matters because SpawnPlayer fills the movement and animator pointers the
 * checks read, and StartLoop gives the stick time to settle before it is dragged. Positions are
 * compared after whole frames have run, so the tolerances allow for a little travel around the
 * moment input arrives.
 */
#include "PlayerWorldFixture.h"

#include "platform/log/LogConsole.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "support/AllocationCounter.h"

using namespace Engine;
using PlayerWorld::Frame;
using PlayerWorld::PlayerWorldTest;

namespace {

class PlayerMovementTest : public PlayerWorldTest {
protected:
    /// The angle in degrees between the body model's facing and aDirection on the floor.
    [[nodiscard]] float FacingError(Vector3 aDirection) const
    {
        // Only the child "Origin" turns, so its forward is measured instead of the body's. Needs a
        // spawned player and a non-zero aDirection, since a zero vector has no look rotation.
        const Vector3 facing = movement->transform().Find("Origin")->forward();
        return Quaternion::Angle(Quaternion::LookRotation(facing), Quaternion::LookRotation(aDirection));
    }
    [[nodiscard]] const Transform& Origin() const { return *movement->transform().Find("Origin"); }
};

} // namespace

TEST_F(PlayerMovementTest, TheStickDeflectionSetsWalkingSpeedDirectionAndTheMovementParameter)
{
    struct Case {
        const char* why;
        Vector2 deflection;
        Vector3 velocity;   ///< world units per second expected
        float movement;     ///< the animator's "Movement"
        bool turns;
    };
    // Speed is deflection times 10, with the length capped at 1: -3 gives -10, not -30. Leaving
    // the dead zone does not rescale it, so 0.25 gives 2.5.
    const Case cases[] = {
        {"full deflection to the right walks along +x at full speed", {1.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 1.0f, true},
        {"half deflection up walks along +z at half speed", {0.0f, 0.5f}, {0.0f, 0.0f, 5.0f}, 0.5f, true},
        {"a drag beyond the radius counts as full deflection", {-3.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}, 1.0f, true},
        {"a deflection of 0.15 stays inside the dead zone of 0.2", {0.0f, -0.15f}, {}, 0.0f, false},
        {"a deflection of 0.25 just leaves it", {0.0f, -0.25f}, {0.0f, 0.0f, -2.5f}, 0.25f, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        GameObject& player = SpawnPlayer({0.0f, 0.0f, 0.0f});
        StartLoop();
        const Quaternion facingBefore = Origin().rotation();

        Steer(test.deflection);
        const Vector3 start = PlayerPosition();
        RunSeconds(1.0f);
        const Vector3 travelled = PlayerPosition() - start;
        // At 10 units a second, 0.21 is about 0.02 seconds of walking.
        EXPECT_NEAR(travelled.x, test.velocity.x, 0.21f);
        EXPECT_NEAR(travelled.z, test.velocity.z, 0.21f);
        EXPECT_FLOAT_EQ(travelled.y, 0.0f);
        EXPECT_NEAR(animator->GetFloat("Movement"), test.movement, 1e-4f);
        // The resting case expects zero velocity, which has no direction to compare with, so the
        // model must keep its earlier rotation exactly.
        if (test.turns)
            EXPECT_LT(FacingError(test.velocity), 0.5f) << "720 degrees a second turn the model round within the second";
        else
            EXPECT_EQ(Origin().rotation(), facingBefore);
        EXPECT_EQ(player.transform().rotation(), Quaternion::identity()) << "the body itself never turns";

        // The cases share one stage and one finger; both must be cleared before the next player
        // spawns.
        ClearStage();
    }
}

TEST_F(PlayerMovementTest, TurningIsLimitedToTheRotationSpeed)
{
    SpawnPlayer({}, R"({"#PlayerMovement": {"_rotationSpeed": 90}})");
    StartLoop();
    // Starting at +z makes the turn to +x exactly 90 degrees.
    ASSERT_LT(FacingError(Vector3::forward()), 0.01f);

    Steer({1.0f, 0.0f});
    RunSeconds(0.5f);
    // The frame the drag arrives plus half a second, at 90 degrees a second, of the 90 needed.
    EXPECT_NEAR(FacingError(Vector3::right()), 90.0f - 90.0f * 0.52f, 0.1f);
    // About 43.2 degrees remain, which take 0.48 seconds, so a full second would also reveal an
    // overshoot.
    RunSeconds(1.0f);
    EXPECT_LT(FacingError(Vector3::right()), 0.01f) << "the turn stops at the walking direction";
}

TEST_F(PlayerMovementTest, DisablingStopsTheCharacterAtOnceAndEnablingReadsTheStickAgain)
{
    SpawnPlayer();
    StartLoop();
    Steer({1.0f, 0.0f});
    RunSeconds(0.5f);
    ASSERT_GT(PlayerPosition().x, 4.0f);

    movement->Disable();
    const Vector3 stopped = PlayerPosition();
    world.Step(Frame);
    EXPECT_EQ(movement->Input(), Vector3::zero());
    EXPECT_EQ(PlayerPosition(), stopped) << "not one more physics step of walking";
    RunSeconds(0.5f);
    EXPECT_EQ(PlayerPosition(), stopped) << "the finger still holds the stick";
    EXPECT_FLOAT_EQ(animator->GetFloat("Movement"), 0.0f);

    // There is no new Steer here: the finger is still down, so walking can resume only from the
    // held stick.
    movement->Enable();
    RunSeconds(0.5f);
    EXPECT_GT(PlayerPosition().x, stopped.x + 4.0f);
}

TEST_F(PlayerMovementTest, ReleasingTheStickStopsTheCharacterInTheNextStep)
{
    SpawnPlayer();
    StartLoop();
    Steer({0.0f, 1.0f});
    RunSeconds(0.3f);
    ReleaseStick();
    world.Step(Frame); // the release arrives; this frame's steps still used the last input
    const Vector3 stopped = PlayerPosition();
    RunSeconds(0.5f);
    EXPECT_EQ(PlayerPosition(), stopped);
    EXPECT_FLOAT_EQ(animator->GetFloat("Movement"), 0.0f);
}

TEST_F(PlayerMovementTest, AWallStopsTheBodyWhileItSlidesAlongIt)
{
    GameObject& wall = GameObject::Create("Wall", stage->transform());
    wall.transform().SetPosition({3.0f, 1.0f, 0.0f});
    wall.AddComponent<BoxCollider>().SetSize({1.0f, 2.0f, 20.0f});
    SpawnPlayer();
    StartLoop();

    // The deflection has length 1, so the free z speed is 6 units a second; the wall reaches z 10
    // and stays alongside throughout.
    Steer({0.8f, 0.6f});
    RunSeconds(1.0f);
    // The wall's face is at x 2.5 and the body is 0.8 wide.
    EXPECT_LE(PlayerPosition().x, 2.1f + 1e-3f);
    // The lower bound proves the body really reached the wall.
    EXPECT_GT(PlayerPosition().x, 1.9f);
    EXPECT_GT(PlayerPosition().z, 4.0f) << "the move along the wall goes on";
}

TEST_F(PlayerMovementTest, WalkingAndTurningAllocateNothing)
{
    SpawnPlayer();
    StartLoop();
    Steer({0.6f, 0.8f});
    // Walking is already under way before counting begins, so start-up allocations are left out.
    RunSeconds(0.2f);
    {
        TestSupport::AllocationCounter counter;
        world.RunFrames(50, Frame);
        EXPECT_EQ(counter.Count(), 0u);
    }
    // Guards against a zero count from a player that never moved.
    EXPECT_GT(PlayerPosition().z, 4.0f);
}

TEST_F(PlayerMovementTest, WithoutATouchStickTheCharacterStandsStillAndSaysWhy)
{
    // Removes the Menu that SetUp added, before the player looks for its stick.
    Kiln::Core::KilnEngine::Shutdown();
    ScopedLogCapture log;
    SpawnPlayer();
    StartLoop();
    EXPECT_EQ(movement->TouchStickController(), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "PlayerMovement: the Menu has no touch stick"));
    RunSeconds(0.5f);
    EXPECT_EQ(PlayerPosition(), Vector3::zero());
}
