/*
 * Passes walking orders and speed to the navigation agent and feeds the agent's velocity to the
 * animator. Without an agent, orders do nothing.
 */
#include "assistants/AssistantMovement.h"

#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <string>

void AssistantMovement::Start()
{
    if (_agent == nullptr)
        Engine::LogConsole::LogError(std::string(gameObject().name()) + ": AssistantMovement has no navigation agent; the assistant cannot walk");
    // Applies a multiplier that was stored earlier without reaching the agent.
    UpdateSpeed();
}

void AssistantMovement::Update()
{
    if (_animator != nullptr && _agent != nullptr)
        _animator->SetFloat("Movement", _agent->velocity().magnitude());
}

void AssistantMovement::SetDestination(Engine::Vector3 aTargetPosition)
{
    if (_agent == nullptr)
        return;
    // `ClearDestination` leaves the agent stopped, so it must be released before a new walk.
    _agent->SetIsStopped(false);
    _agent->SetDestination(aTargetPosition);
}

void AssistantMovement::ClearDestination()
{
    if (_agent == nullptr)
        return;
    _agent->SetIsStopped(true);
    _agent->ResetPath();
}

void AssistantMovement::SetSpeedMultiplier(float aValue)
{
    _speedMultiplier = aValue;
    UpdateSpeed();
}

void AssistantMovement::UpdateSpeed()
{
    // A base speed of 2 with multiplier 1.5 gives 3.
    if (_agent != nullptr)
        _agent->SetSpeed(_speed * _speedMultiplier);
}
