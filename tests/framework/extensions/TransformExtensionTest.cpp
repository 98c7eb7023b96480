/*
 * Writes single axes of a transform's world position, local position and scale, and checks that
 * the other axes keep their values. The child sits under a parent moved along x, so world and
 * local positions differ there and a mix-up of the two would show.
 */
#include "framework/extensions/TransformExtension.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Kiln::Extensions::TransformExtension;

class TransformExtensionTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(TransformExtensionTest, WorldSettersKeepTheOtherComponentsUnderAParent)
{
    Engine::GameObject& parent = Engine::GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    Engine::GameObject& child = Engine::GameObject::Create("Child", parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});

    // The child starts at world x 10 + 1 = 11. Setting world x to 0 has to store local x as 0 - 10
    // = -10, while y and z agree in both spaces.
    TransformExtension::SetX(child.transform(), 0);
    EXPECT_EQ(child.transform().position(), Vector3(0, 2, 3));
    EXPECT_EQ(child.transform().localPosition(), Vector3(-10, 2, 3));
    TransformExtension::SetY(child.transform(), 5);
    TransformExtension::SetZ(child.transform(), 6);
    EXPECT_EQ(child.transform().position(), Vector3(0, 5, 6));

    TransformExtension::SetLocalX(child.transform(), 1);
    TransformExtension::SetLocalY(child.transform(), 1);
    TransformExtension::SetLocalZ(child.transform(), 1);
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 1, 1));
}

TEST_F(TransformExtensionTest, ScaleSettersWriteUniformOrOneComponent)
{
    Engine::Transform& transform = Engine::GameObject::Create("Scaled").transform();
    // The uniform write comes first, so the single-axis writes below have known values to replace.
    TransformExtension::SetLocalScale(transform, 2);
    EXPECT_EQ(transform.localScale(), Vector3(2, 2, 2));
    TransformExtension::SetLocalScaleX(transform, 3);
    TransformExtension::SetLocalScaleY(transform, 4);
    TransformExtension::SetLocalScaleZ(transform, 5);
    EXPECT_EQ(transform.localScale(), Vector3(3, 4, 5));
}

} // namespace
