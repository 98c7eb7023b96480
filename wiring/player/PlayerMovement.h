#pragma once

#include "contracts/ISwitchable.h"
#include "contracts/LoopInterfaces.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"

class TouchStickController;

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace Engine

/// Turns the touch stick's direction into walking and turning. Driven by the stage loop:
/// `Run` (every frame) reads the stick, turns `_origin` towards the walking direction and
/// sets the animator's "Movement"; `FixedRun` (every physics step) moves the body through
/// its move-position operation. Input shorter than `_deadZone` neither turns nor moves,
/// and "Movement" is then 0. Allocates nothing per frame.
class PlayerMovement : public Engine::Behaviour, public ISwitchable, public IUpdateRun, public IFixedRun {
public:
    /// Walking reads the stick again.
    void Enable() override;
    /// Stops at once: the input becomes zero and stays so until `Enable`.
    void Disable() override;

    void Run() override;
    void FixedRun() override;
    void AddCached() override;
    void RemoveCached() override;

    /// Takes the touch stick from the Menu scenario.
    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    /// The current walking input (stick x, 0, stick y); its length is the deflection, 0..1.
    [[nodiscard]] Engine::Vector3 Input() const noexcept { return _input; }
    /// True when the input is long enough to count.
    [[nodiscard]] bool IsWalking() const { return _input.magnitude() >= _deadZone; }
    /// World units per second at full deflection.
    [[nodiscard]] float MovementSpeed() const noexcept { return _movementSpeed; }
    /// Degrees per second of turning.
    [[nodiscard]] float RotationSpeed() const noexcept { return _rotationSpeed; }
    [[nodiscard]] float DeadZone() const noexcept { return _deadZone; }
    /// The stick this movement reads, or nullptr when there was no Menu with one.
    [[nodiscard]] ::TouchStickController* TouchStickController() const noexcept { return _touchStickController; }

    static void Describe(Engine::TypeBuilder<PlayerMovement>& aType);

private:
    void ReadStick();
    void TurnTowardsInput();
    void UpdateAnimator();

    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Transform* _origin = nullptr; ///< the body model, turned to face the walking direction
    Engine::Animator* _animator = nullptr; ///< optional
    float _movementSpeed = 10.0f;          ///< world units per second at full deflection
    float _rotationSpeed = 2.0f;           ///< degrees per second
    float _deadZone = 0.2f;                ///< the smallest input length that counts
    bool _isEnabled = true;
    Engine::Vector3 _input;
    ::TouchStickController* _touchStickController = nullptr;
};
