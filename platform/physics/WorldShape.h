#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"

#include <cstdint>

namespace Engine {

/// A collider's shape placed in the world: an oriented box or a sphere. The physics
/// world keeps one per collider for trigger overlaps and queries; these tests are exact
/// (touching counts as overlapping) and do not depend on the simulation's state.
struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()}; ///< unit box axes in world space
    Vector3 halfExtents;                                                    ///< box only, world units
    float radius = 0.0f;                                                    ///< sphere only, world units

    [[nodiscard]] static WorldShape Box(Vector3 aCenter, Quaternion aRotation, Vector3 aHalfExtents);
    [[nodiscard]] static WorldShape Sphere(Vector3 aCenter, float aRadius);

    /// The smallest axis-aligned box that holds the shape.
    [[nodiscard]] Bounds AxisAlignedBounds() const;
};

/// True when the shapes overlap or touch.
[[nodiscard]] bool ShapesOverlap(const WorldShape& aA, const WorldShape& aB);
/// True when the shape overlaps or touches the sphere.
[[nodiscard]] bool ShapeOverlapsSphere(const WorldShape& aShape, Vector3 aCenter, float aRadius);
/// The first hit of a ray (unit aDirection) within aMaxDistance: distance and outward
/// surface normal. A ray that starts inside the shape does not hit it.
[[nodiscard]] bool RaycastShape(const WorldShape& aShape, Vector3 aOrigin, Vector3 aDirection, float aMaxDistance,
                                float& aDistance, Vector3& aNormal);

} // namespace Engine
