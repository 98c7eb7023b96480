#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Kiln::Utils {

/// Scalar helpers. Nothing is clamped unless the name says so.
class KilnMath {
public:
    /// aLower < aValue < aUpper, both ends excluded.
    [[nodiscard]] static bool InRange(float aValue, float aLower, float aUpper) noexcept;
    /// Whichever of aOut1, aOut2 is nearer to aValue; a tie gives aOut2.
    [[nodiscard]] static float Closest(float aValue, float aOut1, float aOut2) noexcept;
    /// aValue clamped to [-aLimit, aLimit].
    [[nodiscard]] static float Limit(float aValue, float aLimit) noexcept;
    /// aUpper above the range, aLower below it, else aValue.
    [[nodiscard]] static float TrimToRange(float aValue, float aLower, float aUpper) noexcept;
    /// |aA - aB| <= aDiff; the vector forms need every component within aDiff.
    [[nodiscard]] static bool Equal(float aA, float aB, float aDiff) noexcept;
    [[nodiscard]] static bool Equal(Engine::Vector2 aA, Engine::Vector2 aB, float aDiff) noexcept;
    [[nodiscard]] static bool Equal(const Engine::Vector3& aA, const Engine::Vector3& aB, float aDiff) noexcept;
    /// Maps aValue from [aLower1, aUpper1] onto [aLower2, aUpper2], extrapolating outside.
    [[nodiscard]] static float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2) noexcept;
    /// (1 - aValue) * aLower + aValue * aUpper, not clamped.
    [[nodiscard]] static float Lerp(float aLower, float aUpper, float aValue) noexcept;
    [[nodiscard]] static Engine::Vector2 Lerp(Engine::Vector2 aLower, Engine::Vector2 aUpper, float aCoef) noexcept;
    /// Lerp with aValue clamped to [0, 1].
    [[nodiscard]] static float LerpClamped(float aLower, float aUpper, float aValue) noexcept;
    /// (aValue - aLower) / (aUpper - aLower); not clamped, infinite or NaN for an empty range.
    [[nodiscard]] static float LerpInv(float aLower, float aUpper, float aValue) noexcept;
    /// Length of (aX, aY).
    [[nodiscard]] static float Distance(float aX, float aY) noexcept;
    /// Length of aA.
    [[nodiscard]] static float Distance(Engine::Vector2 aA) noexcept;
    /// Length of aB - aA.
    [[nodiscard]] static float Distance(Engine::Vector2 aA, Engine::Vector2 aB) noexcept;
    [[nodiscard]] static float Max(float aA, float aB) noexcept;
    [[nodiscard]] static int Max(int aA, int aB) noexcept;
    [[nodiscard]] static float Min(float aA, float aB) noexcept;
    [[nodiscard]] static int Min(int aA, int aB) noexcept;
    /// Scales (aWidth, aHeight) down to the maximum width, or else the maximum height, keeping
    /// its aspect. Scaled by width, the height may still exceed aMaxHeight.
    [[nodiscard]] static Engine::Vector2 Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight) noexcept;
};

} // namespace Kiln::Utils
