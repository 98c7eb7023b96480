#pragma once

#include "platform/math/Vector2.h"

namespace Kiln::Extensions {

class Vector2Extension {
public:
    [[nodiscard]] static Engine::Vector2 SetX(Engine::Vector2 aVector, float aX) noexcept { return {aX, aVector.y}; }
    [[nodiscard]] static Engine::Vector2 SetY(Engine::Vector2 aVector, float aY) noexcept { return {aVector.x, aY}; }
    /// Each component to the nearest integer, halves to even.
    [[nodiscard]] static Engine::Vector2 Round(Engine::Vector2 aVector) noexcept;
    /// Each component truncated toward zero: (-1.5, 2.7) gives (-1, 2).
    [[nodiscard]] static Engine::Vector2 Floor(Engine::Vector2 aVector) noexcept;
};

} // namespace Kiln::Extensions
