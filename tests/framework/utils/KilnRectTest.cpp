/*
 * Checks that a rectangle given as x, y, width and height keeps its four edges in step with each
 * setter, and that the point test agrees for both overloads.
 */
#include "framework/utils/KilnRect.h"

#include <gtest/gtest.h>

namespace {

using Kiln::Utils::KilnRect;

TEST(KilnRectTest, EveryWriteRecomputesTheBounds)
{
    KilnRect rect(1, 2, 3, 4);
    EXPECT_EQ(rect.Left(), 1);
    EXPECT_EQ(rect.Bottom(), 2);
    EXPECT_EQ(rect.Right(), 4);
    EXPECT_EQ(rect.Top(), 6);
    // Moving x keeps the width, so the right edge becomes 10 + 3 = 13; the new height gives a top
    // of 2 + 1 = 3.
    rect.SetX(10);
    rect.SetHeight(1);
    EXPECT_EQ(rect.Left(), 10);
    EXPECT_EQ(rect.Right(), 13);
    EXPECT_EQ(rect.Top(), 3);
    rect.SetY(-1);
    rect.SetWidth(0);
    EXPECT_EQ(rect.Bottom(), -1);
    EXPECT_EQ(rect.Right(), 10);
}

struct InsideCase {
    float x, y;
    bool inside;
};

TEST(KilnRectTest, IsInsideIncludesTheEdges)
{
    const KilnRect rect(0, 0, 2, 1);
    const InsideCase cases[] = {{0, 0, true}, {2, 1, true}, {1, 0.5f, true}, {2.01f, 0.5f, false}, {1, -0.01f, false}};
    for (const InsideCase& c : cases) {
        EXPECT_EQ(rect.IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rect.IsInside(Engine::Vector2(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

} // namespace
