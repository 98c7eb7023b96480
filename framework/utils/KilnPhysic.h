#pragma once

#include "platform/math/Vector2.h"

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Kiln::Utils {

/// Helpers for bodies that move in the x-y plane. They work on the engine's rigid bodies
/// and read and write x and y only: z of positions and velocities is ignored.
class KilnPhysic {
public:
    /// Pushes aBody away from aPosition: the force (aForce newtons at the centre, falling
    /// linearly to 0 at aRadius metres) points from aPosition to the body's position and is
    /// added for the next physics step. Nothing is added outside the radius, at the centre
    /// itself (no direction) or for a radius that is not positive.
    static void AddExplosionForce(Engine::Rigidbody& aBody, Engine::Vector2 aPosition, float aForce, float aRadius);
    /// How hard aBody meets aCollider: |m × body mass × |v.x| × |v.y||, where v is aBody's
    /// velocity relative to the body aCollider belongs to and m that body's mass (v is
    /// aBody's own velocity and m is 1 for a static collider).
    [[nodiscard]] static float GetCollisionForce(const Engine::Rigidbody& aBody, const Engine::Collider& aCollider);
};

} // namespace Kiln::Utils
