/*
 * Stateless helpers for limiting, comparing, blending and measuring numbers. The vector forms work
 * through the scalar ones component by component, Limit and LerpClamped share TrimToRange, and the
 * distances end in the two-float Distance.
 */
#include "framework/utils/KilnMath.h"

#include <cmath>

namespace Kiln::Utils {

bool KilnMath::InRange(float aValue, float aLower, float aUpper) noexcept { return aLower < aValue && aValue < aUpper; }

float KilnMath::Closest(float aValue, float aOut1, float aOut2) noexcept
{
    return std::fabs(aValue - aOut1) < std::fabs(aValue - aOut2) ? aOut1 : aOut2;
}

float KilnMath::Limit(float aValue, float aLimit) noexcept { return TrimToRange(aValue, -aLimit, aLimit); }

float KilnMath::TrimToRange(float aValue, float aLower, float aUpper) noexcept
{
    // The upper bound is tested first, so it wins when the bounds are crossed and the value lies
    // above it. NaN fails both tests and is returned unchanged.
    if (aValue > aUpper)
        return aUpper;
    if (aValue < aLower)
        return aLower;
    return aValue;
}

// A negative aDiff or a NaN operand gives false, even when both values are the same.
bool KilnMath::Equal(float aA, float aB, float aDiff) noexcept { return std::fabs(aA - aB) <= aDiff; }

bool KilnMath::Equal(Engine::Vector2 aA, Engine::Vector2 aB, float aDiff) noexcept
{
    return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff);
}

bool KilnMath::Equal(const Engine::Vector3& aA, const Engine::Vector3& aB, float aDiff) noexcept
{
    return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff) && Equal(aA.z, aB.z, aDiff);
}

float KilnMath::Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2) noexcept
{
    // t is the position within the first range: 5 in [0, 10] gives 0.5, which lands on 150 in
    // [100, 200]. Equal first bounds divide by zero.
    const float t = (aValue - aLower1) / (aUpper1 - aLower1);
    return (1.0f - t) * aLower2 + t * aUpper2;
}

float KilnMath::Lerp(float aLower, float aUpper, float aValue) noexcept
{
    // With finite ends, this two-product form gives exactly aLower at 0 and exactly aUpper at 1,
    // which adding a scaled difference could miss through rounding.
    return (1.0f - aValue) * aLower + aValue * aUpper;
}

Engine::Vector2 KilnMath::Lerp(Engine::Vector2 aLower, Engine::Vector2 aUpper, float aCoef) noexcept
{
    return {Lerp(aLower.x, aUpper.x, aCoef), Lerp(aLower.y, aUpper.y, aCoef)};
}

float KilnMath::LerpClamped(float aLower, float aUpper, float aValue) noexcept
{
    return Lerp(aLower, aUpper, TrimToRange(aValue, 0.0f, 1.0f));
}

float KilnMath::LerpInv(float aLower, float aUpper, float aValue) noexcept
{
    return (aValue - aLower) / (aUpper - aLower);
}

float KilnMath::Distance(float aX, float aY) noexcept { return std::sqrt(aX * aX + aY * aY); }

float KilnMath::Distance(Engine::Vector2 aA) noexcept { return Distance(aA.x, aA.y); }

float KilnMath::Distance(Engine::Vector2 aA, Engine::Vector2 aB) noexcept { return Distance(aB - aA); }

float KilnMath::Max(float aA, float aB) noexcept { return aA > aB ? aA : aB; }
int KilnMath::Max(int aA, int aB) noexcept { return aA > aB ? aA : aB; }
float KilnMath::Min(float aA, float aB) noexcept { return aA < aB ? aA : aB; }
int KilnMath::Min(int aA, int aB) noexcept { return aA < aB ? aA : aB; }

Engine::Vector2 KilnMath::Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight) noexcept
{
    if (aWidth <= aMaxWidth && aHeight <= aMaxHeight)
        return {aWidth, aHeight};
    if (aWidth >= aMaxWidth)
        return {aMaxWidth, aHeight * aMaxWidth / aWidth};
    // Reached when the width is under its maximum, so the height is what exceeds: 50 x 200 into
    // 100 x 100 gives 25 x 100.
    return {aWidth * aMaxHeight / aHeight, aMaxHeight};
}

} // namespace Kiln::Utils
