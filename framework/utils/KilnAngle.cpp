/*
 * Stateless helpers that wrap, compare, blend and rotate angles. Units differ: Difference and the
 * Rad functions work in radians, the others in degrees, with BetweenDeg and RotateAroundDeg
 * converting around their radian twins.
 */
#include "framework/utils/KilnAngle.h"

#include <cmath>

namespace Kiln::Utils {

// Folds the magnitude first and restores the sign last: 270 gives -90 and -270 gives 90. Both 180
// and -180 can come out, following the input's sign.
float KilnAngle::Normalize(float aValue) noexcept
{
    float remainder = std::fmod(std::fabs(aValue), 360.0f);
    if (remainder > 180.0f)
        remainder -= 360.0f;
    return aValue < 0.0f ? -remainder : remainder;
}

// Sine and cosine drop whole turns, leaving the signed shorter way from aB to aA: 3 and -3 give
// about -0.283, not 6.
float KilnAngle::Difference(float aA, float aB) noexcept { return std::atan2(std::sin(aA - aB), std::cos(aA - aB)); }

bool KilnAngle::Area(float aAngleDeg, float aTarget, float aArea) noexcept
{
    // The remainder stays within one turn either way, so a single correction is enough: from 10 to
    // 350 is 340, then -20, which an aArea of 20 still accepts.
    float difference = std::fmod(aTarget - aAngleDeg, 360.0f);
    if (difference > 180.0f)
        difference -= 360.0f;
    else if (difference <= -180.0f)
        difference += 360.0f;
    return std::fabs(difference) <= aArea;
}

// The result runs from 0 to 360, not -180 to 180: -90 gives 90 and 90 gives 270.
float KilnAngle::InvertDeg(float aValue) noexcept { return Normalize(aValue) + 180.0f; }

float KilnAngle::AbsDeg(float aValue) noexcept { return aValue < 0.0f ? aValue + 360.0f : aValue; }

float KilnAngle::LerpDeg(float aLower, float aUpper, float aCoef) noexcept
{
    // Shifts the target by one turn to take the shorter way: 170 to -170 becomes 170 to 190, so
    // halfway is 180. One turn suffices for inputs within -180 to 180.
    if (std::fabs(aLower - aUpper) > 180.0f)
        aUpper += aLower > aUpper ? 360.0f : -360.0f;
    return Normalize(aLower + (aUpper - aLower) * aCoef);
}

float KilnAngle::LimitDeg(float aDegrees, float aLimit) noexcept
{
    if (aDegrees > aLimit)
        return aLimit;
    if (aDegrees < -aLimit)
        return -aLimit;
    return aDegrees;
}

float KilnAngle::BetweenRad(Engine::Vector2 aA, Engine::Vector2 aB) noexcept { return std::atan2(aB.y - aA.y, aB.x - aA.x); }
float KilnAngle::BetweenRad(float aX, float aY) noexcept { return std::atan2(aY, aX); }
float KilnAngle::BetweenRad(Engine::Vector2 aPoint) noexcept { return std::atan2(aPoint.y, aPoint.x); }
float KilnAngle::BetweenDeg(Engine::Vector2 aA, Engine::Vector2 aB) noexcept { return BetweenRad(aA, aB) * Rad2Deg; }
float KilnAngle::BetweenDeg(float aX, float aY) noexcept { return BetweenRad(aX, aY) * Rad2Deg; }
float KilnAngle::BetweenDeg(Engine::Vector2 aPoint) noexcept { return BetweenRad(aPoint) * Rad2Deg; }

Engine::Vector2 KilnAngle::RotateAroundDeg(Engine::Vector2 aPoint, Engine::Vector2 aPivot, float aDegrees) noexcept
{
    return RotateAroundRad(aPoint, aPivot, aDegrees * Deg2Rad);
}

Engine::Vector2 KilnAngle::RotateAroundRad(Engine::Vector2 aPoint, Engine::Vector2 aPivot, float aRadians) noexcept
{
    // Rotation works about the origin, so the pivot is subtracted here and added back below: (2,
    // 1) around (1, 1) by a quarter turn goes from offset (1, 0) to (0, 1), giving (1, 2).
    const Engine::Vector2 offset = aPoint - aPivot;
    const float cosine = std::cos(aRadians);
    const float sine = std::sin(aRadians);
    return {aPivot.x + offset.x * cosine - offset.y * sine, aPivot.y + offset.x * sine + offset.y * cosine};
}

} // namespace Kiln::Utils
