/*
 * Two-component float vector passed by value, with its arithmetic defined inline. The compound
 * operators change the vector in place, while the others return a new one. Length-based helpers
 * test the length before dividing, so a zero vector passes through them without NaN.
 */
#pragma once

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float aX, float aY) : x(aX), y(aY) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 aOther) const { return {x + aOther.x, y + aOther.y}; }
    constexpr Vector2 operator-(Vector2 aOther) const { return {x - aOther.x, y - aOther.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float aScale) const { return {x * aScale, y * aScale}; }
    // aScale is not tested here; normalized() checks its length before it divides.
    constexpr Vector2 operator/(float aScale) const { return {x / aScale, y / aScale}; }
    constexpr Vector2& operator+=(Vector2 aOther) { x += aOther.x; y += aOther.y; return *this; }
    constexpr Vector2& operator-=(Vector2 aOther) { x -= aOther.x; y -= aOther.y; return *this; }
    constexpr Vector2& operator*=(float aScale) { x *= aScale; y *= aScale; return *this; }
    // Compares components exactly, with no tolerance, so results of rounded arithmetic seldom suit
    // it.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vector2 normalized() const
    {
        const float length = magnitude();
        // Lengths up to 1e-5 give zero, because their direction would be mostly rounding noise.
        return length > 1e-5f ? *this / length : zero();
    }
    [[nodiscard]] static constexpr float Dot(Vector2 aA, Vector2 aB) { return aA.x * aB.x + aA.y * aB.y; }
    [[nodiscard]] static float Distance(Vector2 aA, Vector2 aB) { return (aA - aB).magnitude(); }
    [[nodiscard]] static constexpr Vector2 Lerp(Vector2 aA, Vector2 aB, float aT)
    {
        // Outside 0 to 1 the result stays at the nearer end.
        aT = aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT);
        return aA + (aB - aA) * aT;
    }
    [[nodiscard]] static Vector2 ClampMagnitude(Vector2 aVector, float aMax)
    {
        const float length = aVector.magnitude();
        // (3, 4) has length 5, so a limit of 2.5 scales it by 0.5 to (1.5, 2). The second test
        // prevents 0 / 0 style division when aMax is negative and the vector is zero.
        return length > aMax && length > 0.0f ? aVector * (aMax / length) : aVector;
    }
};

constexpr Vector2 operator*(float aScale, Vector2 aVector) { return aVector * aScale; }

} // namespace Engine
