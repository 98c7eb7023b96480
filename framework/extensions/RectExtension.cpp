/*
 * Works on rectangles purely by value: nothing is kept between calls, and each result is built
 * from the arguments. Expand, Contract and the ShiftX family all reduce to Shift, which adds
 * signed deltas to position and size, while centring goes through SetX and SetY. Intersects relies
 * on Includes for the strict overlap test before it computes the common part. Sizes are not
 * clamped, so a large enough shrink gives a negative width or height.
 */
#include "framework/extensions/RectExtension.h"

#include <algorithm>

namespace Kiln::Extensions {

using Rect = RectExtension::Rect;

Rect RectExtension::Add(const Rect& aRectA, const Rect& aRectB) noexcept
{
    // Sizes cannot be merged directly, so the outer edges are found first and then turned back
    // into a size: (0, 0, 2, 2) with (5, 1, 1, 4) gives the edges 0, 0, 6, 5 and so (0, 0, 6, 5).
    const float left = std::min(aRectA.Left(), aRectB.Left());
    const float bottom = std::min(aRectA.Bottom(), aRectB.Bottom());
    const float right = std::max(aRectA.Right(), aRectB.Right());
    const float top = std::max(aRectA.Top(), aRectB.Top());
    return {left, bottom, right - left, top - bottom};
}

Rect RectExtension::Shift(const Rect& aRect, float aX, float aY, float aWidth, float aHeight) noexcept
{
    return {aRect.X() + aX, aRect.Y() + aY, aRect.Width() + aWidth, aRect.Height() + aHeight};
}

Rect RectExtension::Expand(const Rect& aRect, float aAmount) noexcept { return Expand(aRect, aAmount, aAmount); }

Rect RectExtension::Expand(const Rect& aRect, float aAmountX, float aAmountY) noexcept
{
    // The size grows by twice the amount because the origin moves back by it once: x 10, width 20
    // grown by 5 becomes x 5, width 30, and the centre stays at 20.
    return Shift(aRect, -aAmountX, -aAmountY, 2.0f * aAmountX, 2.0f * aAmountY);
}

Rect RectExtension::Contract(const Rect& aRect, float aAmount) noexcept { return Contract(aRect, aAmount, aAmount); }

Rect RectExtension::Contract(const Rect& aRect, float aAmountX, float aAmountY) noexcept
{
    return Shift(aRect, aAmountX, aAmountY, -2.0f * aAmountX, -2.0f * aAmountY);
}

Rect RectExtension::ShiftX(const Rect& aRect, float aX) noexcept { return Shift(aRect, aX, 0, 0, 0); }
Rect RectExtension::ShiftY(const Rect& aRect, float aY) noexcept { return Shift(aRect, 0, aY, 0, 0); }
// The width loses what x gains: x 10, width 20 moved by 5 becomes x 15, width 15, so the right
// edge stays at 30.
Rect RectExtension::ShiftXAndResize(const Rect& aRect, float aX) noexcept { return Shift(aRect, aX, 0, -aX, 0); }
Rect RectExtension::ShiftYAndResize(const Rect& aRect, float aY) noexcept { return Shift(aRect, 0, aY, 0, -aY); }
Rect RectExtension::ResetXY(const Rect& aRect) noexcept { return {0, 0, aRect.Width(), aRect.Height()}; }
Rect RectExtension::SetX(const Rect& aRect, float aX) noexcept { return {aX, aRect.Y(), aRect.Width(), aRect.Height()}; }
Rect RectExtension::SetY(const Rect& aRect, float aY) noexcept { return {aRect.X(), aY, aRect.Width(), aRect.Height()}; }

Rect RectExtension::SetWidth(const Rect& aRect, float aWidth) noexcept
{
    return {aRect.X(), aRect.Y(), aWidth, aRect.Height()};
}

Rect RectExtension::SetHeight(const Rect& aRect, float aHeight) noexcept
{
    return {aRect.X(), aRect.Y(), aRect.Width(), aHeight};
}

Rect RectExtension::SetCenter(const Rect& aRect, float aX, float aY) noexcept
{
    return SetCenterY(SetCenterX(aRect, aX), aY);
}

Rect RectExtension::SetCenterX(const Rect& aRect, float aX) noexcept
{
    return SetX(aRect, aX - aRect.Width() * 0.5f);
}

Rect RectExtension::SetCenterY(const Rect& aRect, float aY) noexcept
{
    return SetY(aRect, aY - aRect.Height() * 0.5f);
}

Rect RectExtension::Fit(const Rect& aRect, float aWidth, float aHeight, bool aShrinkOnly) noexcept
{
    if (aShrinkOnly && aRect.Width() <= aWidth && aRect.Height() <= aHeight)
        return aRect;
    // The smaller ratio keeps both sides within the limits and preserves the proportions: 200 x
    // 100 into 100 x 100 takes min(0.5, 1) and gives 100 x 50.
    const float scale = std::min(aWidth / aRect.Width(), aHeight / aRect.Height());
    return {aRect.X(), aRect.Y(), aRect.Width() * scale, aRect.Height() * scale};
}

bool RectExtension::Includes(const Rect& aRectA, const Rect& aRectB, bool aFull) noexcept
{
    // Full inclusion takes the left, bottom and top edges as inside but not the right one:
    // B must end strictly before A's right edge (so a rectangle does not include itself).
    if (aFull)
        return aRectA.Left() <= aRectB.Left() && aRectA.Right() > aRectB.Right() &&
               aRectA.Bottom() <= aRectB.Bottom() && aRectA.Top() >= aRectB.Top();
    return aRectA.Left() < aRectB.Right() && aRectA.Right() > aRectB.Left() && aRectA.Bottom() < aRectB.Top() &&
           aRectA.Top() > aRectB.Bottom();
}

bool RectExtension::Intersects(const Rect& aRectA, const Rect& aRectB, Rect& aIntersection) noexcept
{
    // Cleared first so that both early returns leave zeros. aIntersection must therefore not be
    // the same object as aRectA or aRectB, which are read afterwards.
    aIntersection = Rect(0, 0, 0, 0);
    if (!Includes(aRectA, aRectB, false))
        return false;
    const float left = std::max(aRectA.Left(), aRectB.Left());
    const float bottom = std::max(aRectA.Bottom(), aRectB.Bottom());
    const float right = std::min(aRectA.Right(), aRectB.Right());
    const float top = std::min(aRectA.Top(), aRectB.Top());
    const Rect common(left, bottom, right - left, top - bottom);
    // Drops slivers that pass the strict test: spans 0 to 10 and 9.9995 to 20 share only 0.0005.
    if (common.Width() < 0.001f || common.Height() < 0.001f)
        return false;
    aIntersection = common;
    return true;
}

} // namespace Kiln::Extensions
