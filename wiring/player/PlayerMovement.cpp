/*
 * Carries one stick reading through a frame and the physics steps that follow. Run stores the
 * stick's direction in _input, and TurnTowardsInput, UpdateAnimator and FixedRun work from that
 * stored vector without asking the stick again. Awake fetches the stick once; without one, _input
 * keeps its starting value and the player stands still.
 */
#include "wiring/player/PlayerMovement.h"

#include "contracts/CacheCore.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "wiring/player/StickLookup.h"

void PlayerMovement::Enable() { _isEnabled = true; }

void PlayerMovement::Disable()
{
    // Clearing the flag alone would not stop the player: FixedRun and TurnTowardsInput look only
    // at _input, so the last direction would go on driving them.
    _isEnabled = false;
    _input = Engine::Vector3::zero();
}

void PlayerMovement::Run()
{
    // Reading comes first so that turning and animation use this frame's direction.
    ReadStick();
    TurnTowardsInput();
    UpdateAnimator();
}

void PlayerMovement::FixedRun()
{
    if (_rigidbody == nullptr || !IsWalking())
        return;
    // With the default speed of 10, half deflection and a 0.02 s step this moves the body 0.5 * 10
    // * 0.02 = 0.1 units.
    const Engine::Vector3 step = _input * (_movementSpeed * Engine::Time::fixedDeltaTime());
    _rigidbody->MovePosition(_rigidbody->transform().position() + step);
}

void PlayerMovement::AddCached() { CacheCore::AddCached(this); }

void PlayerMovement::RemoveCached() { CacheCore::RemoveCached(this); }

void PlayerMovement::Awake() { _touchStickController = PlayerStick::FromMenu("PlayerMovement"); }

// The registry holds plain pointers: a movement that goes away must not stay listed.
void PlayerMovement::OnDestroy() { RemoveCached(); }

void PlayerMovement::Describe(Engine::TypeBuilder<PlayerMovement>& aType)
{
    aType.Field("_rigidbody", &PlayerMovement::_rigidbody)
        .Field("_origin", &PlayerMovement::_origin)
        .Field("_animator", &PlayerMovement::_animator)
        .Field("_movementSpeed", &PlayerMovement::_movementSpeed)
        .Field("_rotationSpeed", &PlayerMovement::_rotationSpeed)
        .Field("_deadZone", &PlayerMovement::_deadZone)
        .Method("Enable", &PlayerMovement::Enable)
        .Method("Disable", &PlayerMovement::Disable);
}

void PlayerMovement::ReadStick()
{
    // While disabled the input keeps the zero that Disable set.
    if (!_isEnabled || _touchStickController == nullptr)
        return;
    const Engine::Vector2 direction = _touchStickController->Direction();
    _input = {direction.x, 0.0f, direction.y};
}

void PlayerMovement::TurnTowardsInput()
{
    if (_origin == nullptr || !IsWalking())
        return;
    const Engine::Quaternion target = Engine::Quaternion::LookRotation(_input);
    const float maxDegrees = _rotationSpeed * Engine::Time::deltaTime();
    _origin->SetRotation(Engine::Quaternion::RotateTowards(_origin->rotation(), target, maxDegrees));
}

void PlayerMovement::UpdateAnimator()
{
    if (_animator == nullptr)
        return;
    const float length = _input.magnitude();
    // The length is cut off, not rescaled: with a dead zone of 0.2, 0.19 gives 0 and 0.2 gives
    // 0.2.
    _animator->SetFloat("Movement", length >= _deadZone ? length : 0.0f);
}
