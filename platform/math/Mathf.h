/*
 * Small float helpers for clamping, interpolation, comparison and angles in degrees, all free of
 * state.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Far below the float spacing at 1, so adding it to 1.0f changes nothing; Approximately uses its
// own 1e-6 tolerance instead.
inline constexpr float Epsilon = 1.17549435e-38f;

[[nodiscard]] inline float Clamp(float aValue, float aMin, float aMax) noexcept { return std::clamp(aValue, aMin, aMax); }
[[nodiscard]] inline float Clamp01(float aValue) noexcept { return std::clamp(aValue, 0.0f, 1.0f); }
[[nodiscard]] inline float Lerp(float aFrom, float aTo, float aT) noexcept { return aFrom + (aTo - aFrom) * Clamp01(aT); }
[[nodiscard]] inline float LerpUnclamped(float aFrom, float aTo, float aT) noexcept { return aFrom + (aTo - aFrom) * aT; }
/// Where aValue lies between aFrom and aTo, clamped to [0, 1]; 0 when the range is empty.
[[nodiscard]] inline float InverseLerp(float aFrom, float aTo, float aValue) noexcept
{
    // The equality test avoids dividing by zero. Reversed ranges work: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    return aFrom == aTo ? 0.0f : Clamp01((aValue - aFrom) / (aTo - aFrom));
}
[[nodiscard]] inline float MoveTowards(float aCurrent, float aTarget, float aMaxDelta) noexcept
{
    // Landing on the target here prevents overshoot: with a step of 3 towards 10, 5 becomes 8 and
    // 8 becomes 10.
    if (std::fabs(aTarget - aCurrent) <= aMaxDelta)
        return aTarget;
    return aCurrent + (aTarget > aCurrent ? aMaxDelta : -aMaxDelta);
}
[[nodiscard]] inline bool Approximately(float aA, float aB) noexcept
{
    // The tolerance grows with the larger magnitude but never drops below 1e-6: about 0.001 near
    // 1000, and 1e-6 near zero.
    return std::fabs(aB - aA) < std::max(1e-6f * std::max(std::fabs(aA), std::fabs(aB)), 1e-6f);
}
/// Wraps an angle in degrees to (-180, 180].
[[nodiscard]] inline float DeltaAngle(float aCurrent, float aTarget) noexcept
{
    // fmod keeps the sign of the difference, so one correction by 360 is enough. From 350 to 10
    // the difference is -340, which becomes 20; exactly -180 becomes 180.
    float delta = std::fmod(aTarget - aCurrent, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta <= -180.0f)
        delta += 360.0f;
    return delta;
}

} // namespace Engine::Mathf
