#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

/// A half-line in world space: an origin and a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// aDirection is normalised; a zero direction stays zero.
    Ray(Vector3 aOrigin, Vector3 aDirection) : origin(aOrigin), direction(aDirection.normalized()) {}

    /// The point aDistance world units along the ray.
    [[nodiscard]] constexpr Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};

} // namespace Engine
