/*
 * Moves a buyer along straight walks and keeps its carried stack and animator flags in step. Both
 * public move calls end in StartMove, which runs one turn tween and one movement tween; Arrive
 * then applies the flags stored for that walk. The exit path is a routine that chains such walks
 * and empties the stack at the end.
 */
#include "production/sales/Customer.h"

#include "gameplay/inventory/Inventory.h"
#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

void Customer::AddItem(Item& aItem)
{
    if (_inventory == nullptr)
        return;
    _inventory->AddItem(aItem, _isPlacingItemsInPool);
    if (IsAnimatorActive() && !_animator->GetBool("IsCarrying"))
        _animator->SetBool("IsCarrying", true);
}

void Customer::Clear()
{
    if (_inventory != nullptr)
        _inventory->Clear();
    if (IsAnimatorActive() && _animator->GetBool("IsCarrying"))
        _animator->SetBool("IsCarrying", false);
}

void Customer::MoveTowardsPosition(Engine::Vector3 aTarget, bool aResetRotation, bool aDisableOnFinish)
{
    if (_walkOutRoutine.IsRunning()) {
        // Turned back on the way out: from where it stands, not from the exit point it headed for.
        StopRoutine(_walkOutRoutine);
        // Killed without completing, so Arrive does not run for the abandoned leg and StartMove
        // below has no old walk to finish.
        _rotationTween.Kill();
        _movementTween.Kill();
        SetMovement(0.0f);
        Clear();
    }
    StartMove(aTarget, aResetRotation, aDisableOnFinish);
}

void Customer::MoveInTheEndOfLine(const std::vector<Engine::Transform*>& aPoints)
{
    StopRoutine(_walkOutRoutine);
    // Copied because the routine reads the points over many frames, after the caller's list may
    // have changed.
    _exitPoints.assign(aPoints.begin(), aPoints.end());
    if (!gameObject().activeInHierarchy()) {
        Clear();
        return;
    }
    _walkOutRoutine = StartRoutine(WalkOut());
}

Engine::Routine Customer::WalkOut()
{
    for (size_t index = 0; index < _exitPoints.size(); ++index) {
        const Engine::Transform* point = _exitPoints[index];
        if (point == nullptr)
            continue;
        _walkTarget = point->position();
        StartMove(_walkTarget, false, false);
        // Waits on distance, not on the tween's end, so the next leg can start up to 0.1 units
        // early; StartMove then completes the old tween, which puts the customer on the point
        // first.
        co_await Engine::WaitUntil{[this] { return Engine::Vector3::Distance(transform().position(), _walkTarget) < ArrivalDistance; }};
    }
    Clear();
}

void Customer::StartMove(Engine::Vector3 aTarget, bool aResetRotation, bool aDisableOnFinish)
{
    // Completing the previous walk runs its arrival first, with its own flags.
    _rotationTween.Kill(true);
    _movementTween.Kill(true);
    // Stored only after the kills above, since Arrive reads these fields while the previous walk
    // completes.
    _isResettingRotation = aResetRotation;
    _isDisablingOnArrival = aDisableOnFinish;

    Engine::Transform* self = &transform();
    const Engine::Vector3 from = self->position();
    const Engine::Vector3 flat{aTarget.x - from.x, 0.0f, aTarget.z - from.z};
    // A target straight above, below or at the customer gives no horizontal direction to face, so
    // the present rotation stays.
    if (flat.sqrMagnitude() > 1e-8f) {
        _rotationTween = Engine::Tween::To([self] { return self->rotation(); }, [self](Engine::Quaternion aValue) { self->SetRotation(aValue); },
                                           Engine::Quaternion::LookRotation(flat), TurnDuration)
                             .SetLink(self);
    }
    const float distance = Engine::Vector3::Distance(from, aTarget);
    // Six units at speed 2 take 3 seconds; a speed of zero or less gives a zero duration instead
    // of a division by zero.
    const float duration = _speed > 0.0f ? distance / _speed : 0.0f;
    SetMovement(1.0f);
    _movementTween = Engine::Tween::To([self] { return self->position(); }, [self](Engine::Vector3 aValue) { self->SetPosition(aValue); },
                                       aTarget, duration)
                         .SetEase(Engine::Ease::Linear)
                         .SetLink(self)
                         .OnComplete([this] { Arrive(); });
}

void Customer::Arrive()
{
    SetMovement(0.0f);
    if (_isResettingRotation) {
        if (const Engine::Transform* parent = transform().parent()) {
            // A short walk ends before its turn: the turn must not overwrite the place's facing.
            _rotationTween.Kill();
            transform().SetRotation(parent->rotation());
        }
    }
    // Deactivation comes last, once the animator value and the facing are set.
    if (_isDisablingOnArrival)
        gameObject().SetActive(false);
}

void Customer::SetMovement(float aValue)
{
    if (_animator != nullptr)
        _animator->SetFloat("Movement", aValue);
}
