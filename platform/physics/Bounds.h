#pragma once

#include "platform/math/Vector3.h"

#include <algorithm>

namespace Engine {

/// An axis-aligned box in world units: a centre and the half size along each axis.
struct Bounds {
    Vector3 center;
    Vector3 extents; ///< half the size; never negative for bounds built from min and max

    constexpr Bounds() = default;
    /// aSize is the full size (twice the extents).
    constexpr Bounds(Vector3 aCenter, Vector3 aSize) : center(aCenter), extents(aSize * 0.5f) {}

    [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 aMin, Vector3 aMax)
    {
        extents = (aMax - aMin) * 0.5f;
        center = aMin + extents;
    }
    /// True when aPoint lies inside or on the surface.
    [[nodiscard]] constexpr bool Contains(Vector3 aPoint) const
    {
        const Vector3 low = min();
        const Vector3 high = max();
        return aPoint.x >= low.x && aPoint.x <= high.x && aPoint.y >= low.y && aPoint.y <= high.y && aPoint.z >= low.z &&
               aPoint.z <= high.z;
    }
    /// True when the boxes overlap or touch.
    [[nodiscard]] constexpr bool Intersects(const Bounds& aOther) const
    {
        const Vector3 low = min();
        const Vector3 high = max();
        const Vector3 otherLow = aOther.min();
        const Vector3 otherHigh = aOther.max();
        return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
               low.z <= otherHigh.z && high.z >= otherLow.z;
    }
    /// Grows the box to include aPoint.
    constexpr void Encapsulate(Vector3 aPoint)
    {
        const Vector3 low = min();
        const Vector3 high = max();
        SetMinMax({std::min(low.x, aPoint.x), std::min(low.y, aPoint.y), std::min(low.z, aPoint.z)},
                  {std::max(high.x, aPoint.x), std::max(high.y, aPoint.y), std::max(high.z, aPoint.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
