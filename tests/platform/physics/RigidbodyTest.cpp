/*
 * Checks how rigid bodies move: forces, gravity, drag, constraints, sleep, contact with static
 * colliders, and switches of kind or activity. Each test builds a fresh World, places boxes,
 * advances in fixed steps of 0.02 s and compares positions and speeds with values worked out by
 * hand. Where a body has to be walked, a driver component issues a move in each fixed step while
 * the test only runs frames. Several tests depend on how many steps ran before a change, so frame
 * counts and expected values have to be edited together.
 */
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using namespace PhysicsTest;

namespace {

/// Drives its body the way a character is walked: each fixed step, to its current
/// position plus a constant velocity times the step.
class BodyDriver : public Behaviour {
public:
    void FixedUpdate() override
    {
        if (body == nullptr)
            return;
        // The target starts from where the body is, not from where it was last sent, so a blocked
        // body is asked for one more step each time and builds up no distance to jump later.
        body->MovePosition(body->transform().position() + velocity * Step);
        highestX = std::max(highestX, body->transform().position().x);
    }
    Rigidbody* body = nullptr;
    Vector3 velocity;
    // Starts below any real position so that the first sample replaces it, and keeps the furthest
    // point reached even if the body is pushed back afterwards.
    float highestX = -INFINITY;
};

// Gravity and angular drag are off, so a test sees the motion it applies itself; one that needs
// gravity switches it back on.
Rigidbody& MakeFloatingBody(float aMass)
{
    GameObject& object = MakeBox("Body", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Rigidbody& body = AddBody(object, false, false);
    body.SetMass(aMass);
    body.SetAngularDrag(0.0f);
    return body;
}

} // namespace

TEST(RigidbodyTest, EachForceModeChangesVelocityByItsRule)
{
    const struct {
        ForceMode mode;
        float expectedSpeed; // of a 2 kg body after one 0.02 s step under 10 units along x
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.mode));
        World world;
        Rigidbody& body = MakeFloatingBody(2.0f);
        world.Step(Step);
        body.AddForce({10.0f, 0.0f, 0.0f}, testCase.mode);
        EXPECT_EQ(body.velocity(), Vector3::zero()); // applied by the next step
        world.Step(Step);
        EXPECT_NEAR(body.velocity().x, testCase.expectedSpeed, 1e-5f);
        // The new speed already moves the body in the step that applies the force: Impulse gives
        // 10 / 2 = 5 units per second, and 5 * 0.02 = 0.1 units. Moving before the speed changed
        // would leave x at 0.
        EXPECT_NEAR(body.transform().position().x, testCase.expectedSpeed * Step, 1e-5f);
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    }
}

TEST(RigidbodyTest, GravityDragAndFrozenAxesShapeTheMotion)
{
    World world;
    Rigidbody& falling = MakeFloatingBody(1.0f);
    falling.SetUseGravity(true);
    // The three bodies start 10 units apart along x and the dragged one coasts only about 2 units,
    // so they never touch and one scene can serve all three checks.
    GameObject& draggedObject = MakeBox("Dragged", {10.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Rigidbody& dragged = AddBody(draggedObject, false, false);
    dragged.SetDrag(5.0f);
    dragged.SetVelocity({10.0f, 0.0f, 0.0f});
    GameObject& frozenObject = MakeBox("Frozen", {20.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Rigidbody& frozen = AddBody(frozenObject, false, false);
    frozen.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    frozen.AddForce({1.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    frozen.AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);

    world.RunFrames(50, Step); // one second
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    // Each step divides the speed by 1 + 5 * 0.02 = 1.1, so 50 steps leave 10 / 1.1^50, about
    // 0.085.
    EXPECT_NEAR(dragged.velocity().x, 10.0f / std::pow(1.0f + 5.0f * Step, 50.0f), 0.05f);
    EXPECT_NEAR(frozen.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(frozen.transform().position().x, 21.0f, 1e-3f);
    EXPECT_EQ(frozen.angularVelocity(), Vector3::zero());
}

TEST(RigidbodyTest, AThrownBoxTumblesSettlesOnTheFloorAndSleepsWithZeroSpeed)
{
    const struct {
        const char* name;
        float sleepThreshold;
    } cases[] = {{"default threshold", 0.005f}, {"money pickup threshold", 5.0f}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        MakeFloor();
        GameObject& pickup = MakeBox("Pickup", {0.2f, 1.5f, -0.3f}, {0.5f, 0.1f, 0.25f});
        pickup.transform().SetEulerAngles({35.0f, 10.0f, 60.0f});
        Rigidbody& body = AddBody(pickup, false);
        body.SetSleepThreshold(testCase.sleepThreshold);
        body.AddForce(Vector3(0.4f, 1.0f, 0.2f) * 20.0f, ForceMode::Force);

        int steps = 0;
        // The cap ends the loop for a body that never comes to rest, so the test fails at the next
        // check instead of hanging.
        while (!body.IsSleeping() && steps < 250) { // five simulated seconds
            world.Step(Step);
            ++steps;
        }
        EXPECT_TRUE(body.IsSleeping());
        EXPECT_EQ(body.velocity(), Vector3::zero());
        EXPECT_EQ(body.angularVelocity(), Vector3::zero());
        const Bounds bounds = pickup.GetComponent<Collider>()->bounds();
        EXPECT_NEAR(bounds.min().y, 0.0f, 0.05f);
        // Resting on its 0.1 side the box tops out near 0.1; standing on end it would reach 0.5.
        EXPECT_LT(bounds.max().y, 0.3f); // lying flat
    }
}

TEST(RigidbodyTest, ABodyAsleepOnAStaticFloorWakesWhenTheFloorMovesOrGoes)
{
    const struct {
        const char* name;
        void (*change)(GameObject& aFloor);
        // Lowering the floor takes its top from 0 to -1, hence -1 with 0.05 to spare. In the other
        // two cases nothing holds the body: 100 steps are 2 s of fall, about 19.8 units, which
        // lies well between -100 and -1.
        float expectedLowest; ///< the body's bottom at least this low afterwards
        float expectedHighest; ///< and at most this high
    } cases[] = {
        {"lowered by a unit", [](GameObject& aFloor) { aFloor.transform().SetPosition({0.0f, -1.5f, 0.0f}); }, -1.05f, -0.95f},
        {"its collider switched off", [](GameObject& aFloor) { aFloor.GetComponent<Collider>()->SetEnabled(false); }, -100.0f, -1.0f},
        {"its object deactivated", [](GameObject& aFloor) { aFloor.SetActive(false); }, -100.0f, -1.0f},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        GameObject& floor = MakeFloor();
        GameObject& pickup = MakeBox("Pickup", {0.0f, 0.3f, 0.0f}, {0.5f, 0.1f, 0.25f});
        Rigidbody& body = AddBody(pickup, false);
        body.SetSleepThreshold(5.0f);
        int steps = 0;
        while (!body.IsSleeping() && steps < 250) {
            world.Step(Step);
            ++steps;
        }
        // This has to stop the test on failure, because a body that never slept would fall anyway
        // and prove nothing about waking.
        ASSERT_TRUE(body.IsSleeping());
        world.RunFrames(50, Step); // long asleep on it

        testCase.change(floor);
        world.RunFrames(100, Step);
        const float bottom = pickup.GetComponent<Collider>()->bounds().min().y;
        EXPECT_GE(bottom, testCase.expectedLowest);
        EXPECT_LE(bottom, testCase.expectedHighest);
    }
}

TEST(RigidbodyTest, AStaticBoxMovedAfterItWasAddedStopsAFallingBodyWhereItNowStands)
{
    World world;
    GameObject& table = MakeBox("Table", {20.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    // Runs the table at its first place, so that the move has to update a collider the simulation
    // already knows.
    world.RunFrames(10, Step);
    table.transform().SetPosition({0.0f, 0.5f, 0.0f});
    world.RunFrames(10, Step);
    GameObject& crate = MakeBox("Crate", {0.0f, 3.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    AddBody(crate, false);
    world.RunFrames(100, Step);
    // The table top is at 0.5 + 0.5 = 1 and the crate's half height is 0.25, hence 1.25. There is
    // no floor, so a collider left behind at x = 20 would let the crate fall far below this.
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.05f);
}

TEST(RigidbodyTest, ABodyWalkedIntoAWallByMovePositionStaysOutsideIt)
{
    const struct {
        const char* name;
        bool isKinematic;
        Vector3 velocity;
    } cases[] = {
        {"kinematic, straight on", true, {10.0f, 0.0f, 0.0f}},
        {"dynamic on the floor, straight on", false, {10.0f, 0.0f, 0.0f}},
        {"kinematic, sliding along", true, {10.0f, 0.0f, 4.0f}},
        {"dynamic on the floor, sliding along", false, {10.0f, 0.0f, 4.0f}},
        {"dynamic, fast enough to cross it in one step", false, {200.0f, 0.0f, 0.0f}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        World world;
        MakeFloor();
        MakeBox("Wall", {3.0f, 1.5f, 0.0f}, {0.2f, 3.0f, 40.0f}); // face at x = 2.9
        GameObject& player = MakeBox("Player", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
        Rigidbody& body = AddBody(player, testCase.isKinematic);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto& driver = player.AddComponent<BodyDriver>();
        driver.body = &body;
        driver.velocity = testCase.velocity;

        world.RunFrames(100, Step);
        // The player's half width is 0.5, so its centre may reach x = 2.4. The fast case asks for
        // 200 * 0.02 = 4 units at once, which would land beyond the wall's far face at 3.1 if only
        // the end point were tested.
        EXPECT_LE(driver.highestX + 0.5f, 2.9f + 0.01f);
        EXPECT_GT(player.transform().position().x + 0.5f, 2.8f);
        EXPECT_NEAR(player.transform().position().y, 0.5f, 0.05f);
        if (testCase.velocity.z != 0.0f) {
            // 100 frames last 2 s, so sliding at 4 units per second gives z = 8. The blocked x
            // part must not slow the z part.
            EXPECT_NEAR(player.transform().position().z, testCase.velocity.z * 2.0f, 0.2f);
        }
    }
}

TEST(RigidbodyTest, AKinematicBodyPushesADynamicOneOutOfItsWay)
{
    World world;
    MakeFloor();
    GameObject& crate = MakeBox("Crate", {2.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f});
    AddBody(crate, false);
    GameObject& pusher = MakeBox("Pusher", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Rigidbody& body = AddBody(pusher, true);
    auto& driver = pusher.AddComponent<BodyDriver>();
    driver.body = &body;
    driver.velocity = {3.0f, 0.0f, 0.0f};

    world.RunFrames(100, Step); // the driver moves from the second frame on: 99 steps
    EXPECT_NEAR(pusher.transform().position().x, 99 * 3.0f * Step, 1e-3f);
    // Touching boxes have centres 0.5 + 0.25 = 0.75 apart; 0.7 allows a little penetration.
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.7f);
}

TEST(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity)
{
    World world;
    Rigidbody& body = MakeFloatingBody(1.0f);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    world.Step(Step);
    body.transform().SetPosition({-10.0f, 5.0f, 0.0f});
    world.Step(Step);
    // One step at speed 1 adds 0.02 to the new place. A body that ignored the transform would be
    // at 0.04 instead.
    EXPECT_NEAR(body.transform().position().x, -10.0f + Step, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST(RigidbodyTest, SleepAndWakeUpAreObeyedAndForcesWakeTheBody)
{
    World world;
    Rigidbody& body = MakeFloatingBody(1.0f);
    world.Step(Step);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    body.SetUseGravity(true);
    world.RunFrames(5, Step);
    // Turning gravity on does not wake a sleeping body; it hangs at height 5 until a force
    // arrives.
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-6f);
    body.AddForce({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    world.Step(Step);
    EXPECT_FALSE(body.IsSleeping());
    // Gravity already acts in the step that wakes the body: 1 - 9.81 * 0.02 = 0.8038.
    EXPECT_NEAR(body.velocity().y, 1.0f - 9.81f * Step, 1e-4f);
}

TEST(RigidbodyTest, TheSameThrowsGiveTheSameRestingPoses)
{
    const auto run = [] {
        World world;
        MakeFloor();
        std::vector<Transform*> pickups;
        for (int i = 0; i < 5; ++i) {
            // Neighbours are 0.37 apart but 0.5 wide and start at rising heights, so the boxes can
            // land on each other and the result depends on the order in which contacts are solved.
            const float offset = static_cast<float>(i) * 0.37f - 0.8f;
            GameObject& pickup = MakeBox("Pickup", {offset, 1.0f + 0.3f * static_cast<float>(i), offset * 0.5f}, {0.5f, 0.1f, 0.25f});
            pickup.transform().SetEulerAngles({offset * 90.0f, offset * 40.0f, 17.0f * static_cast<float>(i)});
            AddBody(pickup, false).AddForce(Vector3(offset, 1.0f, -offset) * 25.0f);
            pickups.push_back(&pickup.transform());
        }
        world.RunFrames(200, Step);
        // Positions are copied out because the transforms belong to the world, which ends with
        // this call.
        std::vector<Vector3> poses;
        for (Transform* pickup : pickups)
            poses.push_back(pickup->position());
        return poses;
    };
    EXPECT_EQ(run(), run());
}

TEST(RigidbodyTest, ABodyOnAnInactiveObjectLeavesTheSimulationAndComesBackAtRest)
{
    World world;
    Rigidbody& body = MakeFloatingBody(1.0f);
    body.SetUseGravity(true);
    world.RunFrames(10, Step);
    body.gameObject().SetActive(false);
    world.RunFrames(10, Step);
    const float heightWhileInactive = body.transform().position().y;
    body.transform().SetPosition({0.0f, 5.0f, 0.0f});
    body.gameObject().SetActive(true);
    world.Step(Step);
    EXPECT_LT(heightWhileInactive, 5.0f);
    // Only one step of gravity shows, about -0.196. Had the speed from the ten earlier steps
    // survived the inactive time, it would be eleven times that.
    EXPECT_NEAR(body.velocity().y, -9.81f * Step, 1e-4f);
}

TEST(RigidbodyKindTest, ABodySwitchedBetweenDynamicAndKinematicWhileSimulatedKeepsWorking)
{
    Engine::World world;
    Engine::GameObject& floor = Engine::GameObject::Create("Floor");
    floor.AddComponent<Engine::BoxCollider>().SetSize({10, 1, 10});
    floor.transform().SetPosition({0, -0.5f, 0});
    Engine::GameObject& box = Engine::GameObject::Create("Box");
    box.transform().SetPosition({0, 2, 0});
    box.AddComponent<Engine::BoxCollider>();
    auto& body = box.AddComponent<Engine::Rigidbody>();
    // 20 steps drop the box by about 0.82, from 2 to 1.18, so it is still in the air when it turns
    // kinematic and would visibly fall on if the switch had no effect.
    world.RunFrames(20, 0.02f);
    body.SetIsKinematic(true);
    world.RunFrames(5, 0.02f);
    const float held = box.transform().position().y;
    world.RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(box.transform().position().y, held) << "a kinematic body does not fall";
    body.SetIsKinematic(false);
    world.RunFrames(150, 0.02f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "dynamic again, it lands on the floor";
}
