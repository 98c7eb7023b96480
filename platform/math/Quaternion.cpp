/*
 * Builds, blends and takes apart rotations, taking degrees from callers and working in half-angle
 * radians inside. A zero axis, direction or quaternion yields the identity instead of a division
 * by zero. Blending rests on SlerpUnclamped, which Slerp limits to its two ends and RotateTowards
 * drives by an angle.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::Euler(float aX, float aY, float aZ)
{
    const Quaternion qx = AngleAxis(aX, Vector3::right());
    const Quaternion qy = AngleAxis(aY, Vector3::up());
    const Quaternion qz = AngleAxis(aZ, Vector3::forward());
    // The rightmost factor acts first. eulerAngles() inverts exactly this order, so the two must
    // change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float aDegrees, Vector3 aAxis)
{
    const Vector3 axis = aAxis.normalized();
    if (axis.sqrMagnitude() == 0.0f)
        return identity();
    // A quaternion stores half the angle: 90 degrees about up gives y = sin 45 = 0.707 and w =
    // 0.707.
    const float half = aDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 aForward, Vector3 aUp)
{
    const Vector3 forward = aForward.normalized();
    if (forward.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 right = Vector3::Cross(aUp, forward).normalized();
    // aUp is zero or parallel to forward, so it fixes no right. World up stands in, or world right
    // when forward is itself nearly vertical.
    if (right.sqrMagnitude() == 0.0f)
        right = Vector3::Cross(std::fabs(forward.y) < 0.999f ? Vector3::up() : Vector3::right(), forward).normalized();
    const Vector3 up = Vector3::Cross(forward, right);

    // Rotation matrix columns are right, up, forward.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a term built from the largest candidate, which keeps s well away from
    // zero. Facing (0, 0, -1) has diagonal -1, 1, -1 and trace -1, so the m11 branch runs with s =
    // 4 and gives (0, 1, 0, 0), a half turn about y.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion aA, Quaternion aB, float aT) { return SlerpUnclamped(aA, aB, Mathf::Clamp01(aT)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion aA, Quaternion aB, float aT)
{
    if (aT == 0.0f)
        return aA;
    float cosine = Dot(aA, aB);
    // q and -q are the same rotation; flipping aB picks the shorter arc. At aT = 1 the result may
    // thus be -aB, which operator== tells apart from aB.
    if (cosine < 0.0f) {
        aB = {-aB.x, -aB.y, -aB.z, -aB.w};
        cosine = -cosine;
    }
    // Here sinAngle is close to zero and the weights below would lose their precision, so a
    // normalized straight blend replaces them.
    if (cosine > 0.9995f) {
        const Quaternion lerped{aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT,
                                aA.z + (aB.z - aA.z) * aT, aA.w + (aB.w - aA.w) * aT};
        return lerped.normalized();
    }
    const float angle = std::acos(cosine);
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.0f - aT) * angle) / sinAngle;
    const float wb = std::sin(aT * angle) / sinAngle;
    return {aA.x * wa + aB.x * wb, aA.y * wa + aB.y * wb, aA.z * wa + aB.z * wb, aA.w * wa + aB.w * wb};
}

float Quaternion::Angle(Quaternion aA, Quaternion aB)
{
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain. Rotations less than about 0.16 degrees apart count as 0, which
    // RotateTowards relies on before dividing.
    const float dot = std::min(std::fabs(Dot(aA, aB)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion aFrom, Quaternion aTo, float aMaxDegrees)
{
    const float angle = Angle(aFrom, aTo);
    if (angle == 0.0f)
        return aTo;
    // With 120 degrees to go and a limit of 30, the blend factor is 0.25.
    return Slerp(aFrom, aTo, std::min(1.0f, aMaxDegrees / angle));
}

Quaternion Quaternion::normalized() const
{
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-9f)
        return identity();
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): rotation = Y * X * Z.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Within about a degree of straight up or down, y and z turn about the same axis, so the whole
    // turn goes into y and z is set to 0.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    // atan2 and asin give signed angles; -30 becomes 330.
    auto wrap = [](float aDegrees) { return aDegrees < 0.0f ? aDegrees + 360.0f : aDegrees; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace Engine
