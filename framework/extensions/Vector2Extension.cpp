/*
 * Rounds or truncates the two components of a vector independently and returns the result as a new
 * vector.
 */
#include "framework/extensions/Vector2Extension.h"

#include "framework/utils/KilnRandom.h"

#include <cmath>

namespace Kiln::Extensions {

Engine::Vector2 Vector2Extension::Round(Engine::Vector2 aVector) noexcept
{
    // With halves to even, (0.5, 1.5) becomes (0, 2).
    return {static_cast<float>(Utils::KilnRandom::RoundToEven(aVector.x)),
            static_cast<float>(Utils::KilnRandom::RoundToEven(aVector.y))};
}

Engine::Vector2 Vector2Extension::Floor(Engine::Vector2 aVector) noexcept
{
    return {std::trunc(aVector.x), std::trunc(aVector.y)};
}

} // namespace Kiln::Extensions
