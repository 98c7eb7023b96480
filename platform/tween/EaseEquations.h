/*
 * Turns a normalised time into an eased fraction. `Evaluate` settles the end points and hands
 * times strictly between them to the switch in `EvaluateInside`, which picks the equation. For
 * repeated use of one ease, `FunctionFor` looks up a plain function in a table built at compile
 * time. Those functions go through `Evaluate` too, so both routes give the same result.
 */
#pragma once

#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

/// The easing equations themselves, inline so the tween clock can evaluate them without a
/// call per tween. Use EvaluateEase (Ease.h) everywhere else.
namespace Engine {
namespace EaseEquations {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// Radians per unit of scaled time. InElastic and OutElastic scale time by 10, so one full wave
// takes 3 / 10 = 0.3 of the tween; the InOut form scales by 20, so a wave takes 4.5 / 20 = 0.225.
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * Pi / 4.5f;

// aExponent must be at least 1, since the result starts at aBase. The smallest used here is 1,
// from InOutPower with exponent 2.
inline float Power(float aBase, int aExponent) noexcept
{
    float result = aBase;
    for (int i = 1; i < aExponent; ++i)
        result *= aBase;
    return result;
}

inline float InPower(float aTime, int aExponent) noexcept
{
    return Power(aTime, aExponent);
}

// InPower turned about the centre: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
inline float OutPower(float aTime, int aExponent) noexcept
{
    return 1.0f - Power(1.0f - aTime, aExponent);
}

// The factor 2^(n-1) makes the first half reach 0.5 at the middle, where the second half begins.
// For the cubic, 0.25 gives 4 * 0.015625 = 0.0625 and 0.75 gives 1 - 0.125 / 2 = 0.9375.
inline float InOutPower(float aTime, int aExponent) noexcept
{
    if (aTime < 0.5f)
        return Power(2.0f, aExponent - 1) * Power(aTime, aExponent);
    return 1.0f - Power(-2.0f * aTime + 2.0f, aExponent) / 2.0f;
}

// Four parabolas of equal steepness that meet at height 1, where the bounces touch. Each later
// branch shifts time to its own lowest point before squaring: the second is lowest at 1.5 / 2.75,
// about 0.545, with value 0.75.
inline float OutBounce(float aTime) noexcept
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (aTime < 1.0f / d)
        return n * aTime * aTime;
    if (aTime < 2.0f / d) {
        aTime -= 1.5f / d;
        return n * aTime * aTime + 0.75f;
    }
    if (aTime < 2.5f / d) {
        aTime -= 2.25f / d;
        return n * aTime * aTime + 0.9375f;
    }
    aTime -= 2.625f / d;
    return n * aTime * aTime + 0.984375f;
}

// The subtracted square wins while aTime is below about 0.63, which pulls the result under 0: at
// 0.5 it is about -0.088.
inline float InBack(float aTime) noexcept
{
    return (BackOvershoot + 1.0f) * aTime * aTime * aTime - BackOvershoot * aTime * aTime;
}

// Equals 1 - InBack(1 - aTime), so it overshoots above 1: about 1.088 at 0.5.
inline float OutBack(float aTime) noexcept
{
    const float u = aTime - 1.0f;
    return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
}

// Each half rescales time to its own u, running from 0 to 1 and then from -1 to 0. Both formulas
// give 0.5 at the middle for whatever c is, so changing the overshoot causes no jump.
inline float InOutBack(float aTime) noexcept
{
    constexpr float c = BackOvershootInOut;
    if (aTime < 0.5f) {
        const float u = 2.0f * aTime;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    const float u = 2.0f * aTime - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

// A sine under an envelope that grows from 2^-10 to 1. The 10.75 offset puts the sine at -1 when
// aTime is 1, so the result arrives at 1.
inline float InElastic(float aTime) noexcept
{
    return -std::exp2(10.0f * aTime - 10.0f) * std::sin((10.0f * aTime - 10.75f) * ElasticPeriod);
}

inline float OutElastic(float aTime) noexcept
{
    return std::exp2(-10.0f * aTime) * std::sin((10.0f * aTime - 0.75f) * ElasticPeriod) + 1.0f;
}

// The 11.125 offset makes wave -1 at aTime 0.5, where both branches then give 0.5.
inline float InOutElastic(float aTime) noexcept
{
    const float wave = std::sin((20.0f * aTime - 11.125f) * ElasticPeriodInOut);
    if (aTime < 0.5f)
        return -(std::exp2(20.0f * aTime - 10.0f) * wave) / 2.0f;
    return std::exp2(-20.0f * aTime + 10.0f) * wave / 2.0f + 1.0f;
}

inline float InOutExpo(float aTime) noexcept
{
    if (aTime < 0.5f)
        return std::exp2(20.0f * aTime - 10.0f) / 2.0f;
    return (2.0f - std::exp2(-20.0f * aTime + 10.0f)) / 2.0f;
}

// Splitting at 0.5 keeps 2 * aTime and u within [0, 1], so neither square root gets a negative
// argument.
inline float InOutCirc(float aTime) noexcept
{
    if (aTime < 0.5f)
        return (1.0f - std::sqrt(1.0f - 4.0f * aTime * aTime)) / 2.0f;
    const float u = -2.0f * aTime + 2.0f;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

// Evaluated only for times strictly inside (0, 1); the caller pins the end points.
inline float EvaluateInside(Ease aEase, float t) noexcept
{
    switch (aEase) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Curve: return t;
    }
    // Reached only by a value that is no enumerator; it behaves as Linear.
    return t;
}

// The first test is written as a negation so that a NaN time also returns 0 instead of reaching
// the equations.
inline float Evaluate(Ease aEase, float aTime) noexcept
{
    // Pinning the ends makes every ease land exactly on its end value, whatever the
    // rounding of its equation (the exponential ones never reach 0 or 1 on their own).
    if (!(aTime > 0.0f))
        return 0.0f;
    if (aTime >= 1.0f)
        return 1.0f;
    return EvaluateInside(aEase, aTime);
}

/// One ease as a plain function, so a tween can keep it and skip the switch every frame.
using Function = float (*)(float) noexcept;

template <Ease Kind>
float EvaluateKind(float aTime) noexcept
{
    return Evaluate(Kind, aTime);
}

// Entry i is the function for the enumerator with value i, which relies on Ease counting up from 0
// without gaps.
template <std::size_t... Index>
constexpr std::array<Function, sizeof...(Index)> MakeFunctions(std::index_sequence<Index...>) noexcept
{
    return {&EvaluateKind<static_cast<Ease>(Index)>...};
}

// The size comes from Ease::Curve, so Curve must stay the last enumerator: one placed after it
// would have no entry, and FunctionFor would give it Linear.
inline constexpr std::array<Function, static_cast<std::size_t>(Ease::Curve) + 1> Functions =
    MakeFunctions(std::make_index_sequence<static_cast<std::size_t>(Ease::Curve) + 1>{});

/// The function of aEase; an unknown value gives Linear.
inline Function FunctionFor(Ease aEase) noexcept
{
    const auto index = static_cast<std::size_t>(aEase);
    return index < Functions.size() ? Functions[index] : Functions[0];
}

} // namespace EaseEquations
} // namespace Engine
