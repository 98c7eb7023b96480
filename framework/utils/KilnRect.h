/*
 * Stores a rectangle as position and size, plus four edges derived from them. The setters and the
 * four-argument constructor store their input and then call UpdateBounds, so the edge getters and
 * IsInside read ready values.
 */
#pragma once

#include "platform/math/Vector2.h"

namespace Kiln::Utils {

/// An axis-aligned rectangle with y growing upward: left = x, bottom = y, right = x + width,
/// top = y + height. Every write recomputes the bounds.
class KilnRect {
public:
    // Needs no UpdateBounds call, since zero position and size agree with the zero edges.
    KilnRect() = default;
    KilnRect(float aX, float aY, float aWidth, float aHeight) : _x(aX), _y(aY), _width(aWidth), _height(aHeight)
    {
        UpdateBounds();
    }

    [[nodiscard]] float X() const noexcept { return _x; }
    // Moves the rectangle and keeps its width: with width 5, going from x 2 to 4 shifts the right
    // edge from 7 to 9.
    void SetX(float aX) noexcept { _x = aX; UpdateBounds(); }
    [[nodiscard]] float Y() const noexcept { return _y; }
    void SetY(float aY) noexcept { _y = aY; UpdateBounds(); }
    [[nodiscard]] float Width() const noexcept { return _width; }
    void SetWidth(float aWidth) noexcept { _width = aWidth; UpdateBounds(); }
    [[nodiscard]] float Height() const noexcept { return _height; }
    void SetHeight(float aHeight) noexcept { _height = aHeight; UpdateBounds(); }

    [[nodiscard]] float Left() const noexcept { return _left; }
    [[nodiscard]] float Top() const noexcept { return _top; }
    [[nodiscard]] float Right() const noexcept { return _right; }
    [[nodiscard]] float Bottom() const noexcept { return _bottom; }

    /// Edges included.
    [[nodiscard]] bool IsInside(float aX, float aY) const noexcept
    {
        // A negative width or height puts the edges in reverse order, and then no point is inside.
        return _left <= aX && aX <= _right && _bottom <= aY && aY <= _top;
    }
    [[nodiscard]] bool IsInside(Engine::Vector2 aPoint) const noexcept { return IsInside(aPoint.x, aPoint.y); }

    bool operator==(const KilnRect& aOther) const noexcept
    {
        // Edges are left out because they follow from these four values; the comparison is exact,
        // with no tolerance.
        return _x == aOther._x && _y == aOther._y && _width == aOther._width && _height == aOther._height;
    }

private:
    // Must run after any write to the position or size, or the edges go stale.
    void UpdateBounds() noexcept
    {
        _left = _x;
        _bottom = _y;
        _right = _x + _width;
        _top = _y + _height;
    }

    float _x = 0.0f;
    float _y = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    float _left = 0.0f;
    float _bottom = 0.0f;
    float _right = 0.0f;
    float _top = 0.0f;
};

} // namespace Kiln::Utils
