/*
 * Checks ray and sphere queries against a few boxes and a ball with simple positions, so that the
 * expected distances can be worked out by hand. A World is created first in each test and the
 * objects are made after it; the queries themselves are static calls on Physics. Filtering by
 * layer and by trigger is covered for both kinds of query. None of the queries is preceded by a
 * step after the last change to the scene, so they have to see current positions.
 */
#include "platform/physics/Physics.h"
#include "platform/log/LogConsole.h"
#include "platform/physics/Layers.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTest;

TEST(PhysicsQueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers)
{
    World world;
    GameObject& floor = MakeFloor();
    floor.SetLayer(3);
    GameObject& crate = MakeBox("Crate", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate.SetLayer(4);
    GameObject& zone = MakeBox("Zone", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    zone.SetLayer(4);
    // Rays from y = 10 meet the zone's top at 3.5 after 6.5 m, the crate's top at 1.5 after 8.5 m
    // and the floor at 0 after 10 m. The first direction has length 2 to show that distances are
    // in metres and not in multiples of the direction. The 6 m ray ends 0.5 m short of the zone,
    // and a zero direction counts as a miss.
    const struct {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expectedHit; // nullptr: a miss
        float expectedDistance;
        Vector3 expectedNormal;
    } cases[] = {
        {"down onto the trigger first", {0, 10, 0}, {0, -2, 0}, 100, AllLayers, QueryTriggerInteraction::Collide, "Zone", 6.5f, {0, 1, 0}},
        {"triggers ignored", {0, 10, 0}, {0, -1, 0}, 100, AllLayers, QueryTriggerInteraction::Ignore, "Crate", 8.5f, {0, 1, 0}},
        {"floor layer only", {0, 10, 0}, {0, -1, 0}, 100, 1u << 3, QueryTriggerInteraction::Collide, "Floor", 10.0f, {0, 1, 0}},
        {"sideways into the crate", {-5, 1, 0}, {1, 0, 0}, 100, AllLayers, QueryTriggerInteraction::Collide, "Crate", 4.5f, {-1, 0, 0}},
        {"too short", {0, 10, 0}, {0, -1, 0}, 6.0f, AllLayers, QueryTriggerInteraction::Collide, nullptr, 0, {}},
        {"no layer in the mask", {0, 10, 0}, {0, -1, 0}, 100, 1u << 7, QueryTriggerInteraction::Collide, nullptr, 0, {}},
        {"pointing away", {0, 10, 0}, {0, 1, 0}, 100, AllLayers, QueryTriggerInteraction::Collide, nullptr, 0, {}},
        {"no direction", {0, 10, 0}, {0, 0, 0}, 100, AllLayers, QueryTriggerInteraction::Collide, nullptr, 0, {}},
    };
    for (const auto& testCase : cases) {
        // Adds the case name to failure messages, as all cases share the same checks.
        SCOPED_TRACE(testCase.name);
        RaycastHit hit;
        const bool hasHit = Physics::Raycast(testCase.origin, testCase.direction, testCase.maxDistance, hit, testCase.mask,
                                             testCase.triggers);
        ASSERT_EQ(hasHit, testCase.expectedHit != nullptr);
        // After a miss the hit holds nothing to compare.
        if (!hasHit)
            continue;
        EXPECT_EQ(hit.collider->gameObject().name(), testCase.expectedHit);
        EXPECT_NEAR(hit.distance, testCase.expectedDistance, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, testCase.expectedNormal), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(hit.point, testCase.origin + testCase.direction.normalized() * hit.distance), 0.0f, 1e-4f);
    }
}

TEST(PhysicsQueryTest, QueriesSeeCollidersMovedSinceTheLastStep)
{
    World world;
    GameObject& crate = MakeBox("Crate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    world.Step(0.02f);
    // No step follows the move. The old place must already be empty and the new one occupied, or
    // one of the two rays gives the wrong answer.
    crate.transform().SetPosition({5.0f, 0.0f, 0.0f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10.0f, hit));
}

TEST(PhysicsQueryTest, OverlapSphereListsTouchedCollidersInAStableOrderWithoutGrowingTheResults)
{
    World world;
    GameObject& near = MakeBox("Near", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& far = MakeBox("Far", {4.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& ball = GameObject::Create("Ball");
    // The ball's lowest point is at y = 1.1, just within the 1.2 m sphere. The near box and the
    // zone begin 0.5 m from the origin, the far box only at 3.5 m.
    ball.transform().SetPosition({0.0f, 1.6f, 0.0f});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    GameObject& zone = MakeBox("Zone", {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    zone.SetLayer(5);
    (void)far;

    std::vector<Collider*> results;
    results.reserve(8);
    // Remembers the buffer so that the check after the query can tell whether the vector was
    // reallocated; three hits fit into the eight reserved places.
    const Collider* const* storage = results.data();
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.2f, results), 3);
    EXPECT_EQ(results.data(), storage);
    ASSERT_EQ(results.size(), 3u);
    // The order is that of creation and not of distance: the ball is 1.1 m away, yet comes before
    // the zone at 0.5 m.
    EXPECT_EQ(results[0], near.GetComponent<Collider>());
    EXPECT_EQ(results[1]->gameObject().name(), "Ball");
    EXPECT_EQ(results[2], zone.GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.2f, results, AllLayers, QueryTriggerInteraction::Ignore), 2);
    // Only the zone is on layer 5. It is found although it is a trigger, because triggers are
    // included unless the caller asks to ignore them.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.2f, results, 1u << 5), 1);
    EXPECT_EQ(Physics::OverlapSphere({10.0f, 0.0f, 0.0f}, 1.0f, results), 0);
    // A query without hits also clears what the previous one left in the vector.
    EXPECT_TRUE(results.empty());
}
