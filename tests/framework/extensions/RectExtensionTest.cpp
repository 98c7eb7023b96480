/*
 * Checks rectangle arithmetic, inclusion and intersection with tables of named cases, so that a
 * failure prints the case it came from. Rectangles are given as x, y, width and height, and the
 * operations return new ones. The overlap tests concentrate on shared edges and very thin
 * overlaps, where the outcome is least obvious.
 */
#include "framework/extensions/RectExtension.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Kiln::Utils {
// Has to be in the namespace of KilnRect for GoogleTest to find it when it prints a failed
// comparison.
void PrintTo(const KilnRect& aRect, std::ostream* aStream)
{
    *aStream << "(" << aRect.X() << ", " << aRect.Y() << ", " << aRect.Width() << ", " << aRect.Height() << ")";
}
} // namespace Kiln::Utils

namespace {

using Kiln::Extensions::RectExtension;
using Rect = Kiln::Utils::KilnRect;

struct RectCase {
    const char* name;
    Rect actual;
    Rect expected;
};

TEST(RectExtensionTest, EachOperationGivesItsRectangle)
{
    // Spans x from 1 to 11 and y from 2 to 22, with its centre at (6, 12); the expected values
    // below derive from these edges.
    const Rect r(1, 2, 10, 20);
    // Add gives the bounding box: x runs from -1 to 11 and y from 2 to 35, hence 12 by 33. Expand
    // moves the corner by the amount and grows the size by twice that. Fit keeps the aspect ratio
    // and uses the smaller scale: min(20 / 10, 80 / 20) = 2 gives 20 by 40, and min(5 / 10, 100 /
    // 20) = 0.5 gives 5 by 10.
    const RectCase cases[] = {
        {"Add", RectExtension::Add(r, Rect(-1, 5, 3, 30)), Rect(-1, 2, 12, 33)},
        {"Shift", RectExtension::Shift(r, 1, 2, 3, 4), Rect(2, 4, 13, 24)},
        {"Expand", RectExtension::Expand(r, 1), Rect(0, 1, 12, 22)},
        {"Expand per axis", RectExtension::Expand(r, 1, 2), Rect(0, 0, 12, 24)},
        {"Contract", RectExtension::Contract(r, 1), Rect(2, 3, 8, 18)},
        {"Contract per axis", RectExtension::Contract(r, 1, 2), Rect(2, 4, 8, 16)},
        {"ShiftX", RectExtension::ShiftX(r, 5), Rect(6, 2, 10, 20)},
        {"ShiftY", RectExtension::ShiftY(r, -2), Rect(1, 0, 10, 20)},
        {"ShiftXAndResize keeps the far edge", RectExtension::ShiftXAndResize(r, 4), Rect(5, 2, 6, 20)},
        {"ShiftYAndResize keeps the far edge", RectExtension::ShiftYAndResize(r, 5), Rect(1, 7, 10, 15)},
        {"ResetXY", RectExtension::ResetXY(r), Rect(0, 0, 10, 20)},
        {"SetX", RectExtension::SetX(r, 9), Rect(9, 2, 10, 20)},
        {"SetY", RectExtension::SetY(r, 9), Rect(1, 9, 10, 20)},
        {"SetWidth", RectExtension::SetWidth(r, 3), Rect(1, 2, 3, 20)},
        {"SetHeight", RectExtension::SetHeight(r, 3), Rect(1, 2, 10, 3)},
        {"SetCenter", RectExtension::SetCenter(r, 0, 0), Rect(-5, -10, 10, 20)},
        {"SetCenterX", RectExtension::SetCenterX(r, 10), Rect(5, 2, 10, 20)},
        {"SetCenterY", RectExtension::SetCenterY(r, 10), Rect(1, 0, 10, 20)},
        {"Fit grows", RectExtension::Fit(r, 20, 80, false), Rect(1, 2, 20, 40)},
        {"Fit shrinks", RectExtension::Fit(r, 5, 100, true), Rect(1, 2, 5, 10)},
        {"Fit shrink-only keeps a fitting rectangle", RectExtension::Fit(r, 20, 80, true), r},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Holds both answers for one rectangle: whether it lies fully within the reference, and whether it
// overlaps it at all.
struct IncludesCase {
    const char* name;
    Rect b;
    bool full;
    bool overlaps;
};

TEST(RectExtensionTest, IncludesTellsFullInclusionFromOverlap)
{
    const Rect a(0, 0, 10, 10);
    // Full inclusion treats the right edge differently from the other three: a right edge at 10
    // fails, while one at 9 passes even with the other edges shared. For plain overlap, touching
    // along an edge isn't enough.
    const IncludesCase cases[] = {
        {"inside", Rect(2, 2, 3, 3), true, true},
        {"itself: the right edge must lie strictly inside", a, false, true},
        {"sharing the left, bottom and top edges", Rect(0, 0, 9, 10), true, true},
        {"sharing the right edge", Rect(2, 2, 8, 3), false, true},
        {"crossing the right edge", Rect(8, 2, 5, 3), false, true},
        {"sharing only an edge", Rect(10, 0, 5, 10), false, false},
        {"apart", Rect(20, 20, 1, 1), false, false},
        {"around it", Rect(-1, -1, 12, 12), false, true},
    };
    for (const IncludesCase& c : cases) {
        EXPECT_EQ(RectExtension::Includes(a, c.b, true), c.full) << c.name;
        EXPECT_EQ(RectExtension::Includes(a, c.b, false), c.overlaps) << c.name;
    }
}

struct IntersectsCase {
    const char* name;
    Rect b;
    bool intersects;
    Rect common;
};

TEST(RectExtensionTest, IntersectsYieldsTheCommonPartOrZeros)
{
    const Rect a(0, 0, 10, 10);
    // The first case shares x from 5 to 10 and y from 6 to 10, giving 5 by 4. The last overlaps by
    // only 10 - 9.9995 = 0.0005 in x, which counts as no intersection.
    const IntersectsCase cases[] = {
        {"overlapping", Rect(5, 6, 10, 10), true, Rect(5, 6, 5, 4)},
        {"sharing only an edge", Rect(10, 0, 5, 5), false, Rect(0, 0, 0, 0)},
        {"apart", Rect(11, 11, 1, 1), false, Rect(0, 0, 0, 0)},
        {"thinner than a thousandth", Rect(9.9995f, 0, 5, 5), false, Rect(0, 0, 0, 0)},
    };
    for (const IntersectsCase& c : cases) {
        // Starts with values that no case expects, so the comparison also proves that the output
        // is overwritten with zeros when nothing intersects.
        Rect common(7, 7, 7, 7);
        EXPECT_EQ(RectExtension::Intersects(a, c.b, common), c.intersects) << c.name;
        EXPECT_EQ(common, c.common) << c.name;
    }
}

} // namespace
