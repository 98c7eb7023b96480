/*
 * Holds a body's settings and collects requests for the physics world, which consumes them at its
 * next step. Setters store a value and mark the settings dirty; velocity, force and move calls
 * store vectors and raise flags. Construction, destruction and the sleep calls reach the world
 * directly, and all but construction tolerate its absence.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float MinimumMass = 1e-4f;

} // namespace

Rigidbody::Rigidbody()
{
    if (World::HasCurrent())
        PhysicsWorld::Current().AddBody(*this);
}

Rigidbody::~Rigidbody()
{
    // A negative slot means the body has no entry in the world's table, so there is nothing to
    // remove.
    if (_slot < 0)
        return;
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->RemoveBody(*this);
}

void Rigidbody::SetIsKinematic(bool aIsKinematic)
{
    if (_isKinematic == aIsKinematic)
        return;
    _isKinematic = aIsKinematic;
    // Motion and queued pushes from the old mode are dropped so that none carries over; move
    // targets stay queued.
    _velocity = Vector3::zero();
    _angularVelocity = Vector3::zero();
    _pendingVelocityChange = Vector3::zero();
    _pendingAngularVelocityChange = Vector3::zero();
    _pendingTorque = Vector3::zero();
    _pendingTorqueImpulse = Vector3::zero();
    _hasVelocityOverride = false;
    _hasAngularVelocityOverride = false;
    MarkSettingsDirty();
}

void Rigidbody::SetMass(float aMass)
{
    // The floor keeps the divisions by mass in AddForce finite: a mass of 0 is stored as 1e-4.
    _mass = std::max(aMass, MinimumMass);
    MarkSettingsDirty();
}

void Rigidbody::SetUseGravity(bool aUseGravity)
{
    _useGravity = aUseGravity;
    MarkSettingsDirty();
}

void Rigidbody::SetDrag(float aDrag)
{
    _drag = std::max(aDrag, 0.0f);
    MarkSettingsDirty();
}

void Rigidbody::SetAngularDrag(float aAngularDrag)
{
    _angularDrag = std::max(aAngularDrag, 0.0f);
    MarkSettingsDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints aConstraints)
{
    _constraints = aConstraints;
    MarkSettingsDirty();
}

void Rigidbody::SetSleepThreshold(float aThreshold)
{
    _sleepThreshold = std::max(aThreshold, 0.0f);
    MarkSettingsDirty();
}

void Rigidbody::SetVelocity(Vector3 aVelocity)
{
    _velocity = aVelocity;
    // The flag marks the velocity as set by code; velocity() already returns it before the step.
    _hasVelocityOverride = true;
    _hasPendingWake = true;
}

void Rigidbody::SetAngularVelocity(Vector3 aAngularVelocity)
{
    _angularVelocity = aAngularVelocity;
    _hasAngularVelocityOverride = true;
    _hasPendingWake = true;
}

void Rigidbody::MovePosition(Vector3 aPosition)
{
    _moveTarget = aPosition;
    // A later call before the step replaces the target, whereas forces add up.
    _hasMoveTarget = true;
}

void Rigidbody::MoveRotation(Quaternion aRotation)
{
    _rotationTarget = aRotation.normalized();
    _hasRotationTarget = true;
}

void Rigidbody::AddForce(Vector3 aForce, ForceMode aMode)
{
    if (_isKinematic)
        return;
    const float step = Time::fixedDeltaTime();
    switch (aMode) {
    // Each mode becomes a velocity change using the mass at the time of the call. With mass 2,
    // step 0.02 and a vector of length 10, Force adds 0.1, Impulse 5, VelocityChange 10 and
    // Acceleration 0.2.
    case ForceMode::Force: _pendingVelocityChange += aForce * (step / _mass); break;
    case ForceMode::Impulse: _pendingVelocityChange += aForce / _mass; break;
    case ForceMode::VelocityChange: _pendingVelocityChange += aForce; break;
    case ForceMode::Acceleration: _pendingVelocityChange += aForce * step; break;
    }
    _hasPendingWake = true;
}

void Rigidbody::AddTorque(Vector3 aTorque, ForceMode aMode)
{
    if (_isKinematic)
        return;
    switch (aMode) {
    // Torque and its impulse are queued unconverted, since turning them into angular velocity
    // takes the body's inertia, which is not held here.
    case ForceMode::Force: _pendingTorque += aTorque; break;
    case ForceMode::Impulse: _pendingTorqueImpulse += aTorque; break;
    case ForceMode::VelocityChange: _pendingAngularVelocityChange += aTorque; break;
    case ForceMode::Acceleration: _pendingAngularVelocityChange += aTorque * Time::fixedDeltaTime(); break;
    }
    _hasPendingWake = true;
}

bool Rigidbody::IsSleeping() const
{
    const PhysicsWorld* physics = PhysicsWorld::Find();
    return physics != nullptr && physics->IsBodySleeping(*this);
}

void Rigidbody::Sleep()
{
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->SleepBody(*this);
}

void Rigidbody::WakeUp()
{
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        physics->WakeBody(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& aType)
{
    // Only settings are registered; velocities, queued requests and the slot are runtime state.
    aType.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints)
        .Field("sleepThreshold", &Rigidbody::_sleepThreshold);
}

} // namespace Engine
