/*
 * Checks Transform's conversions between local and world space and what reparenting does to pose
 * and active state. Expected values follow from the parent's position, rotation and scale. Later
 * checks in a test build on the poses and parents left by earlier ones, so the order of statements
 * matters.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares by component with a tolerance of 1e-4, since rotation and inversion leave rounding
// errors that exact equality would reject.
void ExpectNear(Vector3 aActual, Vector3 aExpected, const char* aWhat)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-4f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-4f) << aWhat;
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-4f) << aWhat;
}

} // namespace

TEST(TransformTest, WorldAndLocalConversionsFollowTheParentChain)
{
    World world;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child", parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), turns to (2,0,0) and
    // shifts by 10 to (12,0,0).
    ExpectNear(child.transform().position(), {12, 0, 0}, "local forward of a parent turned 90 degrees is world +x, scaled");
    ExpectNear(child.transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "inverse point");
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");

    child.transform().SetPosition({10, 4, 0});
    // The world offset from the parent is (0,4,0), halved by the scale of 2; the turn about y
    // leaves it alone.
    ExpectNear(child.transform().localPosition(), {0, 2, 0}, "setting the world position solves the local one");

    parent.transform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 4, 0}, "moving the parent moves the cached child matrix");
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne)
{
    World world;
    GameObject& a = GameObject::Create("A");
    a.transform().SetLocalPosition({5, 0, 0});
    GameObject& b = GameObject::Create("B");
    b.transform().SetLocalPosition({0, 0, 3});
    GameObject& item = GameObject::Create("Item", a.transform());
    item.transform().SetLocalPosition({1, 0, 0});

    item.transform().SetParent(&b.transform(), true);
    ExpectNear(item.transform().position(), {6, 0, 0}, "world position stays");
    ExpectNear(item.transform().localPosition(), {6, 0, -3}, "local solved under the new parent");
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(&b.transform().GetChild(0), &item.transform());

    item.transform().SetParent(&a.transform(), false);
    // The local (6,0,-3) is kept and added to A's (5,0,0), so the world position jumps.
    ExpectNear(item.transform().position(), {11, 0, -3}, "local position stays");

    item.transform().SetParent(nullptr);
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_EQ(item.scene(), &world.ActiveScene());
    ExpectNear(item.transform().position(), {11, 0, -3}, "a root keeps its world pose");

    a.transform().SetParent(&item.transform());
    b.transform().SetParent(&a.transform());
    // Item is already B's ancestor through A, so this would close a loop; the call leaves Item a
    // root.
    item.transform().SetParent(&b.transform());
    EXPECT_EQ(item.transform().parent(), nullptr) << "a parent cycle is refused";
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates)
{
    World world;
    GameObject& pool = GameObject::Create("Pool");
    pool.SetActive(false);
    GameObject& item = GameObject::Create("Item");
    EXPECT_TRUE(item.activeInHierarchy());
    item.transform().SetParent(&pool.transform());
    // Item's own flag is never touched, so its state follows the parent: off under Pool, on again
    // as a root.
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().SetParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
}
