/*
 * Answers whether boxes and spheres in the world overlap and where a ray first meets them, keeping
 * no state between calls. Box and Sphere fill a WorldShape, and the free functions pick a test by
 * its kind. Box tests project onto the box's own axes, turning a rotated box into per-axis
 * comparisons with its half extents, so those axes must be unit length and perpendicular. Touching
 * counts as overlap, yet a ray starting on a surface misses.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

/// Keeps nearly parallel edge pairs from producing a false separating axis.
constexpr float ParallelEpsilon = 1e-6f;

float Component(Vector3 aVector, int aIndex)
{
    return aIndex == 0 ? aVector.x : (aIndex == 1 ? aVector.y : aVector.z);
}

bool BoxesOverlap(const WorldShape& aA, const WorldShape& aB)
{
    float rotation[3][3];
    float absolute[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // B's axes in A's frame: row i belongs to A's axis i and column j to B's axis j, as
            // the projections below rely on.
            rotation[i][j] = Vector3::Dot(aA.axes[i], aB.axes[j]);
            absolute[i][j] = std::fabs(rotation[i][j]) + ParallelEpsilon;
        }
    const Vector3 offset = aB.center - aA.center;
    const float t[3] = {Vector3::Dot(offset, aA.axes[0]), Vector3::Dot(offset, aA.axes[1]), Vector3::Dot(offset, aA.axes[2])};
    const float a[3] = {aA.halfExtents.x, aA.halfExtents.y, aA.halfExtents.z};
    const float b[3] = {aB.halfExtents.x, aB.halfExtents.y, aB.halfExtents.z};

    // The 15 separating axis candidates: 3 faces of each box, 9 edge cross products.
    for (int i = 0; i < 3; ++i) {
        // B's reach along A's axis i. Aligned boxes with half extents of 1 and centres 2 apart on
        // x give t[0] = 2 against just over 2, so touching is not separation.
        const float rb = b[0] * absolute[i][0] + b[1] * absolute[i][1] + b[2] * absolute[i][2];
        if (std::fabs(t[i]) > a[i] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absolute[0][j] + a[1] * absolute[1][j] + a[2] * absolute[2][j];
        const float distance = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::fabs(distance) > ra + b[j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is A's edge i crossed with B's edge j, left unnormalised because its length
            // scales both sides alike. An edge adds nothing along an axis perpendicular to it, so
            // two extents per box remain.
            const float ra = a[i1] * absolute[i2][j] + a[i2] * absolute[i1][j];
            const float rb = b[j1] * absolute[i][j2] + b[j2] * absolute[i][j1];
            const float distance = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::fabs(distance) > ra + rb)
                return false;
        }
    }
    return true;
}

/// Squared distance from a point to a box (0 inside).
float SquaredDistanceToBox(const WorldShape& aBox, Vector3 aPoint)
{
    const Vector3 offset = aPoint - aBox.center;
    float squared = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float local = Vector3::Dot(offset, aBox.axes[i]);
        const float half = Component(aBox.halfExtents, i);
        // Negative between the two faces, so nothing is added. With half extents of 1, the local
        // point (3, 0.5, -2) exceeds by 2, -0.5 and 1, giving 4 + 1 = 5.
        const float outside = std::fabs(local) - half;
        if (outside > 0.0f)
            squared += outside * outside;
    }
    return squared;
}

// Clips the ray against three pairs of faces, keeping the latest entry and earliest exit; outputs
// are written only on a hit.
bool RaycastBox(const WorldShape& aBox, Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, float& aDistance,
                Vector3& aNormal)
{
    const Vector3 offset = aOrigin - aBox.center;
    float entry = -INFINITY;
    float exit = INFINITY;
    int entryAxis = -1;
    float entrySign = 0.0f;
    bool isInside = true;
    for (int i = 0; i < 3; ++i) {
        const float origin = Vector3::Dot(offset, aBox.axes[i]);
        const float direction = Vector3::Dot(aDirection, aBox.axes[i]);
        const float half = Component(aBox.halfExtents, i);
        if (std::fabs(origin) > half)
            isInside = false;
        // A ray parallel to these faces cannot cross them and must not reach the division; between
        // them, this axis sets no limit.
        if (std::fabs(direction) < 1e-12f) {
            if (std::fabs(origin) > half)
                return false;
            continue;
        }
        // From -5 along +1 with half 1 the crossings are 4 and 6, entering by the negative face.
        // From 5 along -1 they come out as 6 and 4, so the swap also flips the normal.
        float near = (-half - origin) / direction;
        float far = (half - origin) / direction;
        float sign = -1.0f;
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > entry) {
            entry = near;
            entryAxis = i;
            entrySign = sign;
        }
        exit = std::min(exit, far);
        if (entry > exit)
            return false;
    }
    if (isInside || entryAxis < 0 || entry < 0.0f || entry > aMaxDistance)
        return false;
    aDistance = entry;
    aNormal = aBox.axes[entryAxis] * entrySign;
    return true;
}

bool RaycastSphere(const WorldShape& aSphere, Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, float& aDistance,
                   Vector3& aNormal)
{
    const Vector3 offset = aOrigin - aSphere.center;
    const float c = offset.sqrMagnitude() - aSphere.radius * aSphere.radius;
    if (c <= 0.0f)
        return false; // starts inside
    const float b = Vector3::Dot(offset, aDirection);
    if (b > 0.0f)
        return false; // pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return false;
    // The nearer root, with no division because aDirection is unit length. A centre 5 ahead with
    // radius 1 gives c = 24, b = -5, discriminant 1 and distance 4.
    const float distance = -b - std::sqrt(discriminant);
    if (distance > aMaxDistance)
        return false;
    // Rounding can push a hit very near the surface slightly below zero.
    aDistance = distance < 0.0f ? 0.0f : distance;
    aNormal = (aOrigin + aDirection * aDistance - aSphere.center).normalized();
    return true;
}

} // namespace

WorldShape WorldShape::Box(Vector3 aCenter, Quaternion aRotation, Vector3 aHalfExtents)
{
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = aCenter;
    shape.axes[0] = aRotation * Vector3::right();
    shape.axes[1] = aRotation * Vector3::up();
    shape.axes[2] = aRotation * Vector3::forward();
    shape.halfExtents = aHalfExtents;
    return shape;
}

WorldShape WorldShape::Sphere(Vector3 aCenter, float aRadius)
{
    WorldShape shape;
    shape.kind = Kind::Sphere;
    shape.center = aCenter;
    shape.radius = aRadius;
    return shape;
}

Bounds WorldShape::AxisAlignedBounds() const
{
    Bounds bounds;
    bounds.center = center;
    if (kind == Kind::Sphere) {
        bounds.extents = {radius, radius, radius};
        return bounds;
    }
    // Each world extent sums the reach of the three scaled axes, signs ignored: half extents of 1
    // turned 45 degrees about y give 0.707 + 0.707 = 1.414 on x.
    const Vector3 scaled[3] = {axes[0] * halfExtents.x, axes[1] * halfExtents.y, axes[2] * halfExtents.z};
    bounds.extents = {std::fabs(scaled[0].x) + std::fabs(scaled[1].x) + std::fabs(scaled[2].x),
                      std::fabs(scaled[0].y) + std::fabs(scaled[1].y) + std::fabs(scaled[2].y),
                      std::fabs(scaled[0].z) + std::fabs(scaled[1].z) + std::fabs(scaled[2].z)};
    return bounds;
}

bool ShapesOverlap(const WorldShape& aA, const WorldShape& aB)
{
    // Two spheres also end here, so BoxesOverlap is reached only with two boxes.
    if (aB.kind == WorldShape::Kind::Sphere)
        return ShapeOverlapsSphere(aA, aB.center, aB.radius);
    if (aA.kind == WorldShape::Kind::Sphere)
        return ShapeOverlapsSphere(aB, aA.center, aA.radius);
    return BoxesOverlap(aA, aB);
}

bool ShapeOverlapsSphere(const WorldShape& aShape, Vector3 aCenter, float aRadius)
{
    if (aShape.kind == WorldShape::Kind::Sphere) {
        const float reach = aShape.radius + aRadius;
        return (aShape.center - aCenter).sqrMagnitude() <= reach * reach;
    }
    return SquaredDistanceToBox(aShape, aCenter) <= aRadius * aRadius;
}

bool RaycastShape(const WorldShape& aShape, Vector3 aOrigin, Vector3 aDirection, float aMaxDistance, float& aDistance,
                  Vector3& aNormal)
{
    if (aShape.kind == WorldShape::Kind::Sphere)
        return RaycastSphere(aShape, aOrigin, aDirection, aMaxDistance, aDistance, aNormal);
    return RaycastBox(aShape, aOrigin, aDirection, aMaxDistance, aDistance, aNormal);
}

} // namespace Engine
