#pragma once

#include "platform/math/Vector2.h"

namespace Kiln::Utils {

/// Angle helpers. "Deg" operations take and give degrees, "Rad" operations radians.
class KilnAngle {
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    /// Degrees folded into [-180, 180], keeping the sign of aValue for the half turn.
    [[nodiscard]] static float Normalize(float aValue) noexcept;
    /// Signed difference aA - aB of two angles in radians, in (-pi, pi].
    [[nodiscard]] static float Difference(float aA, float aB) noexcept;
    /// True when aAngleDeg and aTarget (degrees) are at most aArea degrees apart.
    [[nodiscard]] static bool Area(float aAngleDeg, float aTarget, float aArea) noexcept;
    /// Normalize(aValue) + 180.
    [[nodiscard]] static float InvertDeg(float aValue) noexcept;
    /// aValue + 360 for a negative angle.
    [[nodiscard]] static float AbsDeg(float aValue) noexcept;
    /// Blends two angles in degrees along the shorter arc; the result is normalized.
    [[nodiscard]] static float LerpDeg(float aLower, float aUpper, float aCoef) noexcept;
    /// aDegrees clamped to [-aLimit, aLimit].
    [[nodiscard]] static float LimitDeg(float aDegrees, float aLimit) noexcept;
    /// Direction from aA to aB, in radians from +x.
    [[nodiscard]] static float BetweenRad(Engine::Vector2 aA, Engine::Vector2 aB) noexcept;
    [[nodiscard]] static float BetweenRad(float aX, float aY) noexcept;
    [[nodiscard]] static float BetweenRad(Engine::Vector2 aPoint) noexcept;
    /// BetweenRad in degrees.
    [[nodiscard]] static float BetweenDeg(Engine::Vector2 aA, Engine::Vector2 aB) noexcept;
    [[nodiscard]] static float BetweenDeg(float aX, float aY) noexcept;
    [[nodiscard]] static float BetweenDeg(Engine::Vector2 aPoint) noexcept;
    /// aPoint turned about aPivot, counter-clockwise for y pointing up.
    [[nodiscard]] static Engine::Vector2 RotateAroundDeg(Engine::Vector2 aPoint, Engine::Vector2 aPivot, float aDegrees) noexcept;
    [[nodiscard]] static Engine::Vector2 RotateAroundRad(Engine::Vector2 aPoint, Engine::Vector2 aPivot, float aRadians) noexcept;
};

} // namespace Kiln::Utils
