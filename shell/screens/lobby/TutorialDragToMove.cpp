/*
 * Moves a hand around a closed loop of way points by steering, so it bends into each turn rather
 * than following straight lines. Awake takes the first point as the target; Update then adjusts
 * the velocity towards it, moves the hand and picks the next point on arrival. The velocity
 * carries over from frame to frame and from point to point.
 */
#include "shell/screens/lobby/TutorialDragToMove.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Brindle {
namespace {

/// Each component capped from above only.
[[nodiscard]] Engine::Vector3 CapAbove(Engine::Vector3 aValue, float aCap)
{
    // With a cap of 5, (8, -8, 0) becomes (5, -8, 0).
    return {std::min(aValue.x, aCap), std::min(aValue.y, aCap), std::min(aValue.z, aCap)};
}

} // namespace

void TutorialDragToMove::Describe(Engine::TypeBuilder<TutorialDragToMove>& aType)
{
    aType.Field("handPivot", &TutorialDragToMove::handPivot)
        .Field("maxVelocity", &TutorialDragToMove::maxVelocity)
        .Field("maxForce", &TutorialDragToMove::maxForce)
        .Field("maxSpeed", &TutorialDragToMove::maxSpeed)
        .Field("arriveDistance", &TutorialDragToMove::arriveDistance)
        .Field("mass", &TutorialDragToMove::mass)
        .Field("wayPoints", &TutorialDragToMove::wayPoints);
}

void TutorialDragToMove::Awake()
{
    UIElement::Awake();
    _index = 0;
    if (!wayPoints.empty() && wayPoints.front() != nullptr)
        _currentPoint = wayPoints.front()->localPosition();
}

void TutorialDragToMove::Update()
{
    if (handPivot == nullptr || wayPoints.empty())
        return;
    const float delta = Engine::Time::deltaTime();
    Engine::Vector3 position = handPivot->localPosition();
    _desiredVelocity = (_currentPoint - position).normalized() * maxVelocity;
    // A mass of 0 counts as 1 to avoid dividing by zero. From rest, with a desired x velocity of
    // 50, maxForce 20 and mass 2, the steering is 20 / 2 = 10; a 0.1 s frame then adds 1 to the
    // velocity and moves the hand by 0.1.
    _steering = CapAbove(_desiredVelocity - _velocity, maxForce) / (mass != 0.0f ? mass : 1.0f);
    _velocity = CapAbove(_velocity + _steering * delta, maxSpeed);
    position += _velocity * delta;
    handPivot->SetLocalPosition(position);
    if (Engine::Vector3::Distance(position, _currentPoint) > arriveDistance)
        return;
    // The index wraps, so three points run 0, 1, 2, 0. A null entry still takes its turn but
    // leaves the target unchanged, and a later frame within arriveDistance steps past it.
    _index = (_index + 1) % static_cast<int>(wayPoints.size());
    if (const Engine::Transform* next = wayPoints[static_cast<size_t>(_index)])
        _currentPoint = next->localPosition();
}

} // namespace Brindle
