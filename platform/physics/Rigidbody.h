#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Engine {

template <typename T> class TypeBuilder;

/// How `AddForce` and `AddTorque` treat their vector.
enum class ForceMode : uint8_t {
    Force,          ///< newtons, spread over one physics step (mass counts)
    Impulse,        ///< newton-seconds, applied at once (mass counts)
    VelocityChange, ///< metres per second, applied at once (mass ignored)
    Acceleration,   ///< metres per second squared, over one physics step (mass ignored)
};

/// Axes a body may not move along or turn about, as bits.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints aA, RigidbodyConstraints aB)
{
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(aA) | static_cast<uint32_t>(aB));
}
[[nodiscard]] constexpr bool HasConstraint(RigidbodyConstraints aSet, RigidbodyConstraints aFlag)
{
    return (static_cast<uint32_t>(aSet) & static_cast<uint32_t>(aFlag)) == static_cast<uint32_t>(aFlag);
}

/// A simulated body: its object's pose is driven by the physics world. The body's shape
/// is made of the solid colliders on its object and on descendants without a body of
/// their own. It is simulated while its object is active in a live scene; when the object
/// is activated again the body starts at rest from the transform's pose.
///
/// - Dynamic bodies fall, collide and sleep; kinematic ones move only when told and push
///   dynamic bodies out of their way.
/// - Moving the transform by code teleports the body at the next step (velocity kept).
/// - `MovePosition` moves the body at the next step without passing through static
///   colliders or kinematic bodies: the move is swept with the body's shape and slides
///   along what it meets (surfaces it moves along or away from do not stop it, so a body
///   on a floor walks freely). Kinematic bodies get the velocity of the move, so they
///   push what they hit; dynamic bodies are placed and keep their own velocity.
/// - Settings and forces given while the body is not simulated take effect when it is.
/// - Sleep: a dynamic body whose speed stays below its threshold for the world's sleep
///   delay stops, with velocity exactly zero, until something touches it, moves it or
///   adds force. `sleepThreshold` is kinetic energy per unit of mass (m²/s²).
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] bool isKinematic() const noexcept { return _isKinematic; }
    /// Becoming kinematic or dynamic starts the body at rest.
    void SetIsKinematic(bool aIsKinematic);
    /// Kilograms; at least 1e-4 (smaller values are raised to it).
    [[nodiscard]] float mass() const noexcept { return _mass; }
    void SetMass(float aMass);
    [[nodiscard]] bool useGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool aUseGravity);
    /// Linear damping: each step the velocity is divided by (1 + drag × step).
    [[nodiscard]] float drag() const noexcept { return _drag; }
    void SetDrag(float aDrag);
    [[nodiscard]] float angularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float aAngularDrag);
    [[nodiscard]] RigidbodyConstraints constraints() const noexcept { return _constraints; }
    void SetConstraints(RigidbodyConstraints aConstraints);
    [[nodiscard]] float sleepThreshold() const noexcept { return _sleepThreshold; }
    void SetSleepThreshold(float aThreshold);

    /// Metres per second, world space, as of the last physics step or set since.
    [[nodiscard]] Vector3 velocity() const noexcept { return _velocity; }
    void SetVelocity(Vector3 aVelocity);
    /// Radians per second about world axes.
    [[nodiscard]] Vector3 angularVelocity() const noexcept { return _angularVelocity; }
    void SetAngularVelocity(Vector3 aAngularVelocity);

    /// Moves the body to aPosition at the next physics step (see the class contract).
    void MovePosition(Vector3 aPosition);
    /// Turns the body to aRotation at the next physics step.
    void MoveRotation(Quaternion aRotation);
    /// Adds to the forces of the next physics step; wakes the body. Ignored when kinematic.
    void AddForce(Vector3 aForce, ForceMode aMode = ForceMode::Force);
    void AddTorque(Vector3 aTorque, ForceMode aMode = ForceMode::Force);

    [[nodiscard]] bool IsSleeping() const;
    /// Puts the body to sleep now: velocity zero until woken.
    void Sleep();
    void WakeUp();

    static void Describe(TypeBuilder<Rigidbody>& aType);

private:
    friend class PhysicsWorld;

    void MarkSettingsDirty() noexcept { _isSettingsDirty = true; }

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _sleepThreshold = 0.005f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    Vector3 _velocity;
    Vector3 _angularVelocity;
    // Requests for the next step, consumed by the physics world.
    Vector3 _pendingVelocityChange;
    Vector3 _pendingAngularVelocityChange;
    Vector3 _pendingTorque;
    Vector3 _pendingTorqueImpulse;
    Vector3 _moveTarget;
    Quaternion _rotationTarget;
    bool _hasMoveTarget = false;
    bool _hasRotationTarget = false;
    bool _hasVelocityOverride = false;
    bool _hasAngularVelocityOverride = false;
    bool _hasPendingWake = false;
    bool _isSettingsDirty = true;
    int _slot = -1; ///< index in the physics world's body table
};

} // namespace Engine
