#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

/// Unit quaternion for rotations. Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static Quaternion Euler(float aX, float aY, float aZ);
    [[nodiscard]] static Quaternion Euler(Vector3 aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }
    [[nodiscard]] static Quaternion AngleAxis(float aDegrees, Vector3 aAxis);
    /// Rotation whose forward is aForward and whose up is as close to aUp as possible.
    [[nodiscard]] static Quaternion LookRotation(Vector3 aForward, Vector3 aUp = Vector3::up());
    [[nodiscard]] static Quaternion Slerp(Quaternion aA, Quaternion aB, float aT);
    /// Slerp along the shortest arc without clamping aT, so it extrapolates past the ends.
    [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion aA, Quaternion aB, float aT);
    [[nodiscard]] static Quaternion RotateTowards(Quaternion aFrom, Quaternion aTo, float aMaxDegrees);
    [[nodiscard]] static float Angle(Quaternion aA, Quaternion aB);
    [[nodiscard]] static float Dot(Quaternion aA, Quaternion aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w; }
    [[nodiscard]] static Quaternion Inverse(Quaternion aRotation) { return {-aRotation.x, -aRotation.y, -aRotation.z, aRotation.w}; }

    [[nodiscard]] Vector3 eulerAngles() const;
    [[nodiscard]] Quaternion normalized() const;

    constexpr Quaternion operator*(Quaternion aB) const
    {
        return {w * aB.x + x * aB.w + y * aB.z - z * aB.y,
                w * aB.y + y * aB.w + z * aB.x - x * aB.z,
                w * aB.z + z * aB.w + x * aB.y - y * aB.x,
                w * aB.w - x * aB.x - y * aB.y - z * aB.z};
    }
    constexpr Vector3 operator*(Vector3 aPoint) const
    {
        const Vector3 axis{x, y, z};
        const Vector3 t = Vector3::Cross(axis, aPoint) * 2.0f;
        return aPoint + t * w + Vector3::Cross(axis, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
