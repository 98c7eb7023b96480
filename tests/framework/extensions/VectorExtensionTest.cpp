/*
 * Checks the rounding, component and angle helpers for two- and three-part vectors. Results that
 * go through trigonometry are compared with a tolerance, the others exactly.
 */
#include "framework/extensions/Vector2Extension.h"
#include "framework/extensions/Vector3Extension.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Kiln::Extensions::Vector2Extension;
using Kiln::Extensions::Vector3Extension;

TEST(Vector2ExtensionTest, FloorTruncatesAndRoundSendsHalvesToEven)
{
    // The fraction is dropped toward zero, so -1.5 gives -1 and not -2.
    EXPECT_EQ(Vector2Extension::Floor(Vector2(-1.5f, 2.7f)), Vector2(-1, 2));
    EXPECT_EQ(Vector2Extension::Round(Vector2(2.5f, 3.5f)), Vector2(2, 4));
    EXPECT_EQ(Vector2Extension::Round(Vector2(-2.6f, 0.4f)), Vector2(-3, 0));
    EXPECT_EQ(Vector2Extension::SetX(Vector2(1, 2), 5), Vector2(5, 2));
    EXPECT_EQ(Vector2Extension::SetY(Vector2(1, 2), 5), Vector2(1, 5));
}

TEST(Vector3ExtensionTest, SettersReplaceOneComponent)
{
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(Vector3Extension::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(Vector3Extension::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Vector3Extension::SetZ(v, 9), Vector3(1, 2, 9));
}

TEST(Vector3ExtensionTest, RotateAroundPivotTurnsTheOffset)
{
    // The offset from the pivot is (1, 0, 0). A quarter turn about y makes it (0, 0, -1), and
    // adding the pivot back gives (1, 0, 0).
    const Vector3 turned = Vector3Extension::RotateAroundPivot(Vector3(2, 0, 1), Vector3(1, 0, 1), Vector3(0, 90, 0));
    const Vector3 expected = Vector3(1, 0, 1) + Engine::Quaternion::Euler(0, 90, 0) * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.x, expected.x, 1e-5f);
    EXPECT_NEAR(turned.y, expected.y, 1e-5f);
    EXPECT_NEAR(turned.z, expected.z, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f) << "a quarter turn about y takes +x to -z";
}

struct AngleCase {
    Vector3 to;
    float expected;
};

TEST(Vector3ExtensionTest, AngleYIsSignedTowardPlusX)
{
    // The angle is measured from +z, and height is ignored: (1, 3, 1) gives 45 just as (1, 0, 1)
    // would. A vector straight up has no horizontal direction and is expected to give 90.
    const AngleCase cases[] = {
        {{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 5, 2}, 0}, {{0, 0, -1}, 180}, {{1, 3, 1}, 45}, {{0, 1, 0}, 90},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Vector3Extension::AngleY(c.to), c.expected, 1e-3f) << c.to.x << "," << c.to.y << "," << c.to.z;
    // With two vectors the result runs from the first to the second: +x lies at 90 and +z at 0, so
    // it is 0 - 90 = -90.
    EXPECT_NEAR(Vector3Extension::AngleY(Vector3(1, 0, 0), Vector3(0, 0, 1)), -90, 1e-3f);
}

} // namespace
