/*
 * Three-component float vector that the rotation and navigation code share for points, directions
 * and Euler angles. Its named axes set the convention: x is right, y is up and z is forward.
 * Operations that divide by a length first handle the near-zero case, returning zero, the input or
 * the target. Angles come out in degrees.
 */
#pragma once

#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+(Vector3 aOther) const { return {x + aOther.x, y + aOther.y, z + aOther.z}; }
    constexpr Vector3 operator-(Vector3 aOther) const { return {x - aOther.x, y - aOther.y, z - aOther.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float aScale) const { return {x * aScale, y * aScale, z * aScale}; }
    constexpr Vector3 operator/(float aScale) const { return {x / aScale, y / aScale, z / aScale}; }
    constexpr Vector3& operator+=(Vector3 aOther) { x += aOther.x; y += aOther.y; z += aOther.z; return *this; }
    constexpr Vector3& operator-=(Vector3 aOther) { x -= aOther.x; y -= aOther.y; z -= aOther.z; return *this; }
    constexpr Vector3& operator*=(float aScale) { x *= aScale; y *= aScale; z *= aScale; return *this; }
    constexpr Vector3& operator/=(float aScale) { x /= aScale; y /= aScale; z /= aScale; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Needs no square root, so it can be constexpr; thresholds compared with it must be squared
    // too.
    [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; zero for vectors shorter than 1e-5.
    [[nodiscard]] Vector3 normalized() const
    {
        const float length = magnitude();
        return length > 1e-5f ? *this / length : zero();
    }

    [[nodiscard]] static constexpr float Dot(Vector3 aA, Vector3 aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z; }
    // Order matters, as swapping the arguments negates the result. Cross(up(), forward()) is
    // right(), the order LookRotation uses to build its axes.
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 aA, Vector3 aB)
    {
        return {aA.y * aB.z - aA.z * aB.y, aA.z * aB.x - aA.x * aB.z, aA.x * aB.y - aA.y * aB.x};
    }
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 aA, Vector3 aB) { return {aA.x * aB.x, aA.y * aB.y, aA.z * aB.z}; }
    [[nodiscard]] static float Distance(Vector3 aA, Vector3 aB) { return (aA - aB).magnitude(); }
    // aT outside 0 to 1 runs past the ends: from 2 to 6, 1.5 gives 8.
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 aA, Vector3 aB, float aT) { return aA + (aB - aA) * aT; }
    [[nodiscard]] static constexpr Vector3 Lerp(Vector3 aA, Vector3 aB, float aT)
    {
        return LerpUnclamped(aA, aB, aT < 0.0f ? 0.0f : (aT > 1.0f ? 1.0f : aT));
    }
    [[nodiscard]] static Vector3 MoveTowards(Vector3 aCurrent, Vector3 aTarget, float aMaxDistance)
    {
        const Vector3 delta = aTarget - aCurrent;
        const float distance = delta.magnitude();
        // Returning aTarget itself avoids overshoot and lets callers compare for equality on
        // reaching it. The zero test matters for a negative limit, where the first test fails and
        // the division below would be by zero.
        if (distance <= aMaxDistance || distance == 0.0f)
            return aTarget;
        // Going from x = 0 to x = 10 with a limit of 3 ends at x = 3. A negative limit moves away
        // from the target.
        return aCurrent + delta / distance * aMaxDistance;
    }
    [[nodiscard]] static Vector3 ClampMagnitude(Vector3 aVector, float aMax)
    {
        const float length = aVector.magnitude();
        // Shorter vectors come back unchanged; longer ones keep their direction, so (0, 6, 8) with
        // a limit of 5 becomes (0, 3, 4).
        return length > aMax && length > 0.0f ? aVector * (aMax / length) : aVector;
    }
    /// Angle between two vectors in degrees, 0 when either is zero.
    [[nodiscard]] static float Angle(Vector3 aFrom, Vector3 aTo)
    {
        // One root of the product replaces two separate magnitudes.
        const float denominator = std::sqrt(aFrom.sqrMagnitude() * aTo.sqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        float cosine = Dot(aFrom, aTo) / denominator;
        // Rounding can leave the cosine of parallel vectors just past 1, where acos returns NaN.
        cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
        return std::acos(cosine) * 57.29577951308232f;
    }
    [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 aVector, Vector3 aNormal)
    {
        const float sqr = aNormal.sqrMagnitude();
        if (sqr < 1e-15f)
            return aVector;
        // Dividing by the squared length means aNormal need not be a unit vector: (1, 2, 3) with
        // normal (0, 2, 0) has dot 4 and sqr 4, leaving (1, 0, 3). A near-zero normal defines no
        // plane, so the vector is returned as it came.
        return aVector - aNormal * (Dot(aVector, aNormal) / sqr);
    }
};

constexpr Vector3 operator*(float aScale, Vector3 aVector) { return aVector * aScale; }

} // namespace Engine
