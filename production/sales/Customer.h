#pragma once

#include "gameplay/inventory/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

#include <vector>

class Item;

/// A walking buyer of a queue (`CustomerLine`). It walks in straight lines at `_speed`
/// (tweens, linear), turning about the vertical axis to face where it goes, and carries
/// what it bought on its own stack. Animator parameters: "Movement" (float, 1 walking,
/// 0 standing) and "IsCarrying" (bool).
class Customer : public Engine::Behaviour {
public:
    /// Seconds of the turn that starts every walk.
    static constexpr float TurnDuration = 0.125f;
    /// How near an exit point counts as reached, in world units.
    static constexpr float ArrivalDistance = 0.1f;

    /// Puts aItem on the stack ("IsCarrying" becomes true while the animator is active).
    /// With `_isPlacingItemsInPool` the goods go back to the pool as they land.
    void AddItem(Item& aItem);
    /// Empties the stack into the pool ("IsCarrying" becomes false while the animator is active).
    void Clear();
    /// Walks straight to aTarget (world), completing the walk and turn already running.
    /// On arrival: "Movement" 0; with aResetRotation and a parent, the parent's rotation;
    /// with aDisableOnFinish, deactivation. Called during a walk out, it ends that walk and
    /// empties the stack first: the goods leave with the walk.
    void MoveTowardsPosition(Engine::Vector3 aTarget, bool aResetRotation, bool aDisableOnFinish);
    /// Walks through aPoints in turn, heading for the next once within 0.1 of the current
    /// one, and empties the stack after the last. Null points are skipped.
    void MoveInTheEndOfLine(const std::vector<Engine::Transform*>& aPoints);

    /// True while walking out along an exit path.
    [[nodiscard]] bool IsWalkingOut() const noexcept { return _walkOutRoutine.IsRunning(); }
    /// True while a walk runs.
    [[nodiscard]] bool IsMoving() const noexcept { return _movementTween.IsActive(); }
    [[nodiscard]] Inventory* GetInventory() const noexcept { return _inventory; }
    [[nodiscard]] Engine::Animator* GetAnimator() const noexcept { return _animator; }
    [[nodiscard]] float Speed() const noexcept { return _speed; }

    static void Describe(Engine::TypeBuilder<Customer>& aType)
    {
        aType.Field("_animator", &Customer::_animator)
            .Field("_inventory", &Customer::_inventory)
            .Field("_speed", &Customer::_speed)
            .Field("_isPlacingItemsInPool", &Customer::_isPlacingItemsInPool);
    }

private:
    Engine::Routine WalkOut();
    void StartMove(Engine::Vector3 aTarget, bool aResetRotation, bool aDisableOnFinish);
    void Arrive();
    void SetMovement(float aValue);
    [[nodiscard]] bool IsAnimatorActive() const noexcept { return _animator != nullptr && _animator->isActiveAndEnabled(); }

    Engine::Animator* _animator = nullptr;
    Inventory* _inventory = nullptr;
    float _speed = 1.0f; ///< world units per second
    bool _isPlacingItemsInPool = false;
    Engine::Tween _movementTween;
    Engine::Tween _rotationTween;

    Engine::RoutineHandle _walkOutRoutine;
    std::vector<Engine::Transform*> _exitPoints; ///< the walk out's path, copied from the line
    Engine::Vector3 _walkTarget;
    bool _isResettingRotation = false; ///< on arrival of the current walk
    bool _isDisablingOnArrival = false;
};
