/*
 * Declares the 4x4 float matrix used for transforms and projections. Static functions build one
 * and the const members return new values, leaving the matrix itself unchanged.
 */
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

/// Column-major 4x4 matrix (m[column][row]), as OpenGL reads it.
struct Matrix4x4 {
    // Defaults to the identity. Perspective, Orthographic and LookAt rely on this for the entries
    // they do not write.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    [[nodiscard]] static Matrix4x4 TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale);
    [[nodiscard]] static Matrix4x4 Perspective(float aFovDegrees, float aAspect, float aNear, float aFar);
    [[nodiscard]] static Matrix4x4 Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar);
    [[nodiscard]] static Matrix4x4 LookAt(Vector3 aEye, Vector3 aTarget, Vector3 aUp);

    [[nodiscard]] Matrix4x4 operator*(const Matrix4x4& aOther) const;
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 aPoint) const;
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 aPoint) const;
    [[nodiscard]] Vector3 MultiplyVector(Vector3 aVector) const;
    /// General inverse; the identity for a singular matrix.
    [[nodiscard]] Matrix4x4 inverse() const;
    // Points at 16 floats, column after column, inside this object; the pointer is valid only as
    // long as the matrix lives.
    [[nodiscard]] const float* data() const { return &m[0][0]; }
};

} // namespace Engine
