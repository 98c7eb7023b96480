/*
 * Builds model, view and projection matrices and applies them to points and directions. Vectors
 * are treated as columns, so in a product the right-hand matrix acts first: projection * view *
 * model takes a model-space point to clip space. The builders start from the identity that a
 * default Matrix4x4 holds and overwrite the entries they need. MultiplyPoint performs the
 * perspective divide, while the 3x4 and vector forms skip it.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

// Scales first, then rotates, then translates. The rotation must be a unit quaternion, because the
// formulas below assume length 1 and do not normalise.
Matrix4x4 Matrix4x4::TRS(Vector3 aPosition, Quaternion aRotation, Vector3 aScale)
{
    const Quaternion& q = aRotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    // Each of the first three columns is a rotated axis times that axis's scale. A 90 degree turn
    // about z has z = w = 0.7071, so column 0 becomes (0, 1, 0) and the x axis lands on y.
    result.m[0][0] = (1 - 2 * (yy + zz)) * aScale.x;
    result.m[0][1] = (2 * (xy + wz)) * aScale.x;
    result.m[0][2] = (2 * (xz - wy)) * aScale.x;
    result.m[0][3] = 0;
    result.m[1][0] = (2 * (xy - wz)) * aScale.y;
    result.m[1][1] = (1 - 2 * (xx + zz)) * aScale.y;
    result.m[1][2] = (2 * (yz + wx)) * aScale.y;
    result.m[1][3] = 0;
    result.m[2][0] = (2 * (xz + wy)) * aScale.z;
    result.m[2][1] = (2 * (yz - wx)) * aScale.z;
    result.m[2][2] = (1 - 2 * (xx + yy)) * aScale.z;
    result.m[2][3] = 0;
    // The fourth column is left unscaled and unrotated, so the local origin lands exactly on
    // aPosition.
    result.m[3][0] = aPosition.x;
    result.m[3][1] = aPosition.y;
    result.m[3][2] = aPosition.z;
    result.m[3][3] = 1;
    return result;
}

// Maps view depth to GL's clip range: a point at z = -aNear ends at -1 and one at z = -aFar at 1
// after the divide. aNear and aFar must differ and aAspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float aFovDegrees, float aAspect, float aNear, float aFar)
{
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives a
    // larger value and so a larger image.
    const float f = 1.0f / std::tan(aFovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 result;
    result.m[0][0] = f / aAspect;
    result.m[1][1] = f;
    result.m[2][2] = (aFar + aNear) / (aNear - aFar);
    // Copies -z into w, so the later divide shrinks distant points.
    result.m[2][3] = -1.0f;
    result.m[3][2] = 2.0f * aFar * aNear / (aNear - aFar);
    // Clears the 1 left by the identity; otherwise w would be 1 - z instead of -z.
    result.m[3][3] = 0.0f;
    return result;
}

// Maps the box to [-1, 1] on each axis, so opposite bounds must differ. With aLeft 0 and aRight
// 800, the x scale is 0.0025 and the offset -1, which sends 0 to -1 and 800 to 1. The bottom row
// stays that of the identity, so w remains 1.
Matrix4x4 Matrix4x4::Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar)
{
    Matrix4x4 result;
    result.m[0][0] = 2.0f / (aRight - aLeft);
    result.m[1][1] = 2.0f / (aTop - aBottom);
    result.m[2][2] = -2.0f / (aFar - aNear);
    result.m[3][0] = -(aRight + aLeft) / (aRight - aLeft);
    result.m[3][1] = -(aTop + aBottom) / (aTop - aBottom);
    result.m[3][2] = -(aFar + aNear) / (aFar - aNear);
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 aEye, Vector3 aTarget, Vector3 aUp)
{
    // Right-handed view matrix looking down -Z, as GL expects.
    const Vector3 f = (aTarget - aEye).normalized();
    // aUp must not be parallel to the view direction, or the cross product is zero and gives no
    // side axis.
    const Vector3 s = Vector3::Cross(f, aUp).normalized();
    // Needs no normalising, as s and f are perpendicular unit vectors. This is the true up, even
    // when aUp is tilted towards f.
    const Vector3 u = Vector3::Cross(s, f);
    Matrix4x4 result;
    // The axes go into rows, not columns: the transpose of an orthonormal basis is its inverse,
    // which turns world axes into camera axes.
    result.m[0][0] = s.x; result.m[1][0] = s.y; result.m[2][0] = s.z;
    result.m[0][1] = u.x; result.m[1][1] = u.y; result.m[2][1] = u.z;
    result.m[0][2] = -f.x; result.m[1][2] = -f.y; result.m[2][2] = -f.z;
    // Moves the eye to the origin. The last term is positive because its row holds -f. With the
    // eye at (0, 0, 5) looking at the origin it is -5, placing the origin 5 units ahead on -z.
    result.m[3][0] = -Vector3::Dot(s, aEye);
    result.m[3][1] = -Vector3::Dot(u, aEye);
    result.m[3][2] = Vector3::Dot(f, aEye);
    return result;
}

// Fills a separate result, so both operands stay intact while their entries are still being read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& aOther) const
{
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of the left matrix times column of the right; the column index comes first in
            // both lookups.
            for (int k = 0; k < 4; ++k)
                sum += m[k][row] * aOther.m[column][k];
            result.m[column][row] = sum;
        }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 aPoint) const
{
    const float x = m[0][0] * aPoint.x + m[1][0] * aPoint.y + m[2][0] * aPoint.z + m[3][0];
    const float y = m[0][1] * aPoint.x + m[1][1] * aPoint.y + m[2][1] * aPoint.z + m[3][1];
    const float z = m[0][2] * aPoint.x + m[1][2] * aPoint.y + m[2][2] * aPoint.z + m[3][2];
    const float w = m[0][3] * aPoint.x + m[1][3] * aPoint.y + m[2][3] * aPoint.z + m[3][3];
    // Affine matrices give w = 1 and are unchanged by this. When w is 0 the coordinates are
    // returned undivided.
    const float inverseW = w != 0.0f ? 1.0f / w : 1.0f;
    return {x * inverseW, y * inverseW, z * inverseW};
}

// Ignores the bottom row, so it matches MultiplyPoint only when that row is 0, 0, 0, 1, as TRS and
// LookAt produce.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 aPoint) const
{
    return {m[0][0] * aPoint.x + m[1][0] * aPoint.y + m[2][0] * aPoint.z + m[3][0],
            m[0][1] * aPoint.x + m[1][1] * aPoint.y + m[2][1] * aPoint.z + m[3][1],
            m[0][2] * aPoint.x + m[1][2] * aPoint.y + m[2][2] * aPoint.z + m[3][2]};
}

// Leaves out the fourth column, so directions are rotated and scaled but not moved. The result is
// not normalised.
Vector3 Matrix4x4::MultiplyVector(Vector3 aVector) const
{
    return {m[0][0] * aVector.x + m[1][0] * aVector.y + m[2][0] * aVector.z,
            m[0][1] * aVector.x + m[1][1] * aVector.y + m[2][1] * aVector.z,
            m[0][2] * aVector.x + m[1][2] * aVector.y + m[2][2] * aVector.z};
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Flat index is column * 4 + row, so a[12] to a[14] hold the translation.
    const float* a = data();
    float inv[16];
    // inv becomes the adjugate: each entry is a signed 3x3 determinant of a, already stored
    // transposed, so dividing by the determinant is all that remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along column 0, reusing four cofactors computed above.
    const float determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The cutoff is absolute and scale enters cubed: a uniform scale of 0.01 gives 1e-6, still
    // well above it.
    if (std::fabs(determinant) < 1e-12f)
        return identity();
    Matrix4x4 result;
    float* out = &result.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / determinant;
    return result;
}

} // namespace Engine
