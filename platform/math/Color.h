/*
 * Provides a four-float colour value with channel-wise arithmetic usable in constant expressions.
 * No operator clamps, so sums, differences and scaled colours can leave [0, 1].
 */
#pragma once

namespace Engine {

/// Linear RGBA colour, each channel in [0, 1].
struct Color {
    // The default colour is opaque white, the neutral value when multiplying by another colour.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color aOther) const { return {r + aOther.r, g + aOther.g, b + aOther.b, a + aOther.a}; }
    constexpr Color operator-(Color aOther) const { return {r - aOther.r, g - aOther.g, b - aOther.b, a - aOther.a}; }
    constexpr Color operator*(float aScale) const { return {r * aScale, g * aScale, b * aScale, a * aScale}; }
    constexpr Color operator*(Color aOther) const { return {r * aOther.r, g * aOther.g, b * aOther.b, a * aOther.a}; }
    // Compares the floats exactly, without a tolerance.
    constexpr bool operator==(const Color&) const = default;

    // Alpha is blended like the other channels. Black to white at 0.25 gives {0.25, 0.25, 0.25,
    // 1}; aT outside [0, 1] extrapolates.
    [[nodiscard]] static constexpr Color LerpUnclamped(Color aA, Color aB, float aT) { return aA + (aB - aA) * aT; }
};

} // namespace Engine
