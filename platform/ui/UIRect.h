#pragma once

#include "platform/math/Vector2.h"

#include <algorithm>

namespace Engine {

/// An axis-aligned rectangle by its edges. Units are those of the space it lives in
/// (UI units or pixels); an empty rectangle has xMax <= xMin or yMax <= yMin.
struct UIRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    [[nodiscard]] constexpr float width() const noexcept { return xMax - xMin; }
    [[nodiscard]] constexpr float height() const noexcept { return yMax - yMin; }
    [[nodiscard]] constexpr Vector2 center() const noexcept { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    /// Edges included, so touches on a shared border reach one of the neighbours.
    [[nodiscard]] constexpr bool Contains(Vector2 aPoint) const noexcept
    {
        return aPoint.x >= xMin && aPoint.x <= xMax && aPoint.y >= yMin && aPoint.y <= yMax;
    }
    [[nodiscard]] static UIRect Intersect(const UIRect& aA, const UIRect& aB) noexcept
    {
        UIRect result{std::max(aA.xMin, aB.xMin), std::max(aA.yMin, aB.yMin), std::min(aA.xMax, aB.xMax),
                      std::min(aA.yMax, aB.yMax)};
        result.xMax = std::max(result.xMax, result.xMin);
        result.yMax = std::max(result.yMax, result.yMin);
        return result;
    }
    /// The smallest rectangle holding the four points.
    [[nodiscard]] static UIRect Bounds(const Vector2 (&aCorners)[4]) noexcept
    {
        UIRect result{aCorners[0].x, aCorners[0].y, aCorners[0].x, aCorners[0].y};
        for (const Vector2& corner : aCorners) {
            result.xMin = std::min(result.xMin, corner.x);
            result.yMin = std::min(result.yMin, corner.y);
            result.xMax = std::max(result.xMax, corner.x);
            result.yMax = std::max(result.yMax, corner.y);
        }
        return result;
    }
    constexpr bool operator==(const UIRect&) const = default;
};

} // namespace Engine
