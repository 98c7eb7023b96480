#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/TypeRegistry.h"

/// An assistant's walking: its navigation agent, whose speed is always `_speed` ×
/// `_speedMultiplier` when applied, and the animator's float "Movement", set every frame
/// to the agent's current speed over ground.
class AssistantMovement : public Engine::Behaviour {
public:
    /// Lets the agent move and gives it the destination (a world point).
    void SetDestination(Engine::Vector3 aTargetPosition);
    /// Stops the agent and drops its path.
    void ClearDestination();
    /// Stores the multiplier and applies the speed.
    void SetSpeedMultiplier(float aValue);
    /// Applies the speed to the agent.
    void UpdateSpeed();

    [[nodiscard]] float SpeedMultiplier() const noexcept { return _speedMultiplier; }
    /// The sector speed factor, stored without applying it.
    void SetStoredSpeedMultiplier(float aValue) noexcept { _speedMultiplier = aValue; }
    /// The base walking speed, world units per second.
    [[nodiscard]] float Speed() const noexcept { return _speed; }
    [[nodiscard]] Engine::NavMeshAgent* Agent() const noexcept { return _agent; }

    void Start() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder<AssistantMovement>& aType)
    {
        aType.Field("_agent", &AssistantMovement::_agent)
            .Field("_animator", &AssistantMovement::_animator)
            .Field("_speed", &AssistantMovement::_speed)
            .Field("_speedMultiplier", &AssistantMovement::_speedMultiplier);
    }

private:
    Engine::NavMeshAgent* _agent = nullptr;
    Engine::Animator* _animator = nullptr; ///< may be absent
    float _speed = 2.0f;
    float _speedMultiplier = 1.0f;
};
