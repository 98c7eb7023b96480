#pragma once

#include "framework/utils/KilnRect.h"

namespace Kiln::Extensions {

/// Rectangle arithmetic on (x, y, width, height); every operation returns a new rectangle.
class RectExtension {
public:
    using Rect = Utils::KilnRect;

    /// The smallest rectangle holding both.
    [[nodiscard]] static Rect Add(const Rect& aRectA, const Rect& aRectB) noexcept;
    /// (x + aX, y + aY, width + aWidth, height + aHeight).
    [[nodiscard]] static Rect Shift(const Rect& aRect, float aX, float aY, float aWidth, float aHeight) noexcept;
    /// Grown by aAmount on every side.
    [[nodiscard]] static Rect Expand(const Rect& aRect, float aAmount) noexcept;
    [[nodiscard]] static Rect Expand(const Rect& aRect, float aAmountX, float aAmountY) noexcept;
    /// Shrunk by aAmount on every side.
    [[nodiscard]] static Rect Contract(const Rect& aRect, float aAmount) noexcept;
    [[nodiscard]] static Rect Contract(const Rect& aRect, float aAmountX, float aAmountY) noexcept;
    [[nodiscard]] static Rect ShiftX(const Rect& aRect, float aX) noexcept;
    [[nodiscard]] static Rect ShiftY(const Rect& aRect, float aY) noexcept;
    /// The near edge moves by aX (aY); the far edge stays.
    [[nodiscard]] static Rect ShiftXAndResize(const Rect& aRect, float aX) noexcept;
    [[nodiscard]] static Rect ShiftYAndResize(const Rect& aRect, float aY) noexcept;
    [[nodiscard]] static Rect ResetXY(const Rect& aRect) noexcept;
    [[nodiscard]] static Rect SetX(const Rect& aRect, float aX) noexcept;
    [[nodiscard]] static Rect SetY(const Rect& aRect, float aY) noexcept;
    [[nodiscard]] static Rect SetWidth(const Rect& aRect, float aWidth) noexcept;
    [[nodiscard]] static Rect SetHeight(const Rect& aRect, float aHeight) noexcept;
    [[nodiscard]] static Rect SetCenter(const Rect& aRect, float aX, float aY) noexcept;
    [[nodiscard]] static Rect SetCenterX(const Rect& aRect, float aX) noexcept;
    [[nodiscard]] static Rect SetCenterY(const Rect& aRect, float aY) noexcept;
    /// Scaled (position kept) to fit aWidth x aHeight; with aShrinkOnly a rectangle that
    /// already fits is unchanged.
    [[nodiscard]] static Rect Fit(const Rect& aRect, float aWidth, float aHeight, bool aShrinkOnly) noexcept;
    /// aFull: B lies within A: A.Left <= B.Left, A.Right > B.Right (strictly), A.Bottom <=
    /// B.Bottom and A.Top >= B.Top. Otherwise: the two overlap with some area (strict on all
    /// four sides).
    [[nodiscard]] static bool Includes(const Rect& aRectA, const Rect& aRectB, bool aFull) noexcept;
    /// True with aIntersection set to the common part when the two overlap by at least
    /// 0.001 each way; otherwise false with aIntersection all zeros.
    static bool Intersects(const Rect& aRectA, const Rect& aRectB, Rect& aIntersection) noexcept;
};

} // namespace Kiln::Extensions
