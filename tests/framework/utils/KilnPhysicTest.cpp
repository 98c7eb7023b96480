/*
 * Checks two physics helpers that work in the xy plane on three-dimensional bodies. The explosion
 * test applies a force, steps a world once and reads the velocity gained. The collision test sets
 * velocities directly and needs no step, because the helper computes its number from them. Both
 * create their world before any object and build bodies through the same function.
 */
#include "framework/utils/KilnPhysic.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Kiln::Utils::KilnPhysic;

// With a mass of 2, one step turns a force F into a velocity of F × 0.02 / 2; changing this
// changes every expected velocity.
constexpr float Step = 0.02f;

// Gravity is off so that the velocity read later comes from the tested force alone. The collider
// sits on the body's own object, which is how a test gets it back through GetComponent.
Engine::Rigidbody& MakeBody(const char* aName, Vector3 aPosition, float aMass)
{
    Engine::GameObject& object = Engine::GameObject::Create(aName);
    object.transform().SetPosition(aPosition);
    object.AddComponent<Engine::SphereCollider>();
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(aMass);
    return body;
}

struct ExplosionCase {
    const char* name;
    Vector3 bodyPosition;
    Vector2 centre;
    float force;
    float radius;
    Vector3 expectedVelocity;
};

// The force fades from full at the centre to zero at the radius. At (3, 4) the distance is 5 of
// 10, which leaves 50; along (0.6, 0.8) that is 30 and 40, so the velocity is 0.3 and 0.4. At the
// centre there is no direction to push in, and the expected result is zero, not NaN.
TEST(KilnPhysicTest, AddExplosionForcePushesAlongXyWithLinearFalloff)
{
    // A mass of 2 kg over one 0.02 s step: the velocity gained is force × 0.01.
    const ExplosionCase cases[] = {
        {"half way, z ignored", {3, 4, 7}, {0, 0}, 100, 10, {0.3f, 0.4f, 0}},
        {"near the centre", {1, 1, 0}, {1, 0}, 100, 4, {0, 0.75f, 0}},
        {"negative force pulls", {4, 0, 0}, {0, 0}, -100, 8, {-0.5f, 0, 0}},
        {"outside the radius", {3, 4, 0}, {0, 0}, 100, 4, {0, 0, 0}},
        {"on the edge", {4, 0, 0}, {0, 0}, 100, 4, {0, 0, 0}},
        {"at the centre", {2, 2, 0}, {2, 2}, 100, 4, {0, 0, 0}},
        {"no radius", {1, 0, 0}, {0, 0}, 100, 0, {0, 0, 0}},
    };
    for (const ExplosionCase& c : cases) {
        // A new world for each case keeps the bodies of earlier cases out of the step.
        Engine::World world;
        Engine::Rigidbody& body = MakeBody(c.name, c.bodyPosition, 2.0f);
        KilnPhysic::AddExplosionForce(body, c.centre, c.force, c.radius);
        world.Step(Step);
        const Vector3 velocity = body.velocity();
        EXPECT_NEAR(velocity.x, c.expectedVelocity.x, 1e-4f) << c.name;
        EXPECT_NEAR(velocity.y, c.expectedVelocity.y, 1e-4f) << c.name;
        EXPECT_NEAR(velocity.z, c.expectedVelocity.z, 1e-4f) << c.name;
    }
}

TEST(KilnPhysicTest, GetCollisionForceUsesTheVelocityRelativeToTheOtherBody)
{
    Engine::World world;
    Engine::Rigidbody& body = MakeBody("Body", {0, 0, 0}, 2.0f);
    // The z speed of 9 must not enter the result: 2 × 3 × 4 = 24 uses x and y only.
    body.SetVelocity({3, -4, 9});
    Engine::Rigidbody& other = MakeBody("Other", {10, 0, 0}, 5.0f);
    other.SetVelocity({1, 1, 0});
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    auto& wallCollider = wall.AddComponent<Engine::SphereCollider>();

    // Static: 1 × 2 × |3| × |-4|.
    EXPECT_FLOAT_EQ(KilnPhysic::GetCollisionForce(body, wallCollider), 24.0f);
    // Moving: 5 × 2 × |3 - 1| × |-4 - 1|.
    EXPECT_FLOAT_EQ(KilnPhysic::GetCollisionForce(body, *other.GetComponent<Engine::SphereCollider>()), 100.0f);

    // Matches the body's x speed. The axes are multiplied, so a zero on x cancels the remaining
    // difference of 4 on y.
    other.SetVelocity({3, 0, 0});
    EXPECT_FLOAT_EQ(KilnPhysic::GetCollisionForce(body, *other.GetComponent<Engine::SphereCollider>()), 0.0f)
        << "no relative motion along x";
}

} // namespace
