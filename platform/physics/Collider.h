#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace Engine {

class Rigidbody;
template <typename T> class TypeBuilder;
namespace PhysicsDetail {
class TriggerPairs;
}

/// Base of the shapes the physics world simulates and tests for triggers.
///
/// A collider is part of the simulation while it is enabled and its object is active in
/// a live scene. It belongs to the nearest `Rigidbody` on its object or its ancestors
/// (solid colliders become part of that body's shape); without one it is static, and
/// moving its transform by code moves it at the next physics step.
///
/// Triggers. Each physics step, after the simulation, every pair of colliders of which
/// at least one is a trigger is tested exactly against the shapes' current poses
/// (colliders of one body or one object are never paired, and the layers must collide).
/// - `OnTriggerEnter` in the step a pair starts to overlap, `OnTriggerStay` in every
///   later step while it overlaps, `OnTriggerExit` in the first step it no longer does.
///   An overlap lasting N steps gives one enter, N - 1 stays and one exit.
/// - Both sides are told, with the other collider as the argument: every active and
///   enabled behaviour on each collider's object, and on its body's object when the body
///   sits on an ancestor. Disabled behaviours receive nothing.
/// - Order within a step: all exits, then enters, then stays, each by pair.
/// - Sleeping bodies keep their overlaps: the test does not depend on the simulation's
///   contacts, so an item resting inside a trigger stays inside.
/// - Disabling a collider or deactivating its object takes it out at once (no more stays,
///   no queries hit it); each of its running overlaps ends with an exit in the next
///   physics step, delivered to the behaviours that are active then. Destroying it (or
///   its object) delivers those exits at once, while it still exists. A pooled object
///   that is deactivated and reused therefore leaves and re-enters triggers.
/// - Callbacks may move, deactivate or destroy objects and switch colliders: the step's
///   events are gathered first, and each is delivered only if both colliders still exist.
class Collider : public Behaviour {
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const noexcept { return _isTrigger; }
    /// Takes effect at the next physics step.
    void SetIsTrigger(bool aIsTrigger) noexcept
    {
        _isTrigger = aIsTrigger;
        _isShapeDirty = true;
    }
    /// The world-space axis-aligned box around the shape as its transform stands now.
    [[nodiscard]] Bounds bounds() const { return WorldPose().AxisAlignedBounds(); }
    /// The body this collider belongs to, or nullptr when it is static.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// The shape placed by its transform as it stands now (scale included).
    [[nodiscard]] virtual WorldShape WorldPose() const = 0;
    /// True while the collider takes part in the simulation and queries.
    [[nodiscard]] bool IsSimulated() const noexcept { return _slot >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Collider>& aType);

protected:
    Collider() = default;
    /// Subclasses call this when a shape parameter changes; the next step applies it.
    void MarkShapeDirty() noexcept { _isShapeDirty = true; }

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::TriggerPairs;

    bool _isTrigger = false;
    bool _isShapeDirty = false;
    int _slot = -1; ///< index in the physics world's collider table while simulated
};

} // namespace Engine
