#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "production/conveyors/IBoostable.h"
#include "production/conveyors/MovingObjectByPoints.h"

#include <vector>

class Item;

/// One path segment of a recipe line: it moves its items along `_movingPoints` every
/// frame its line calls `MovingItemsByConveyor`, and hands each item that reaches the end
/// to its follow-up (see the subclasses). The segment borrows its items from the pool.
/// Adding, removing, starting, stopping and moving are the same for every kind of segment
/// and live here; a subclass says only what happens at the path's end and what its own
/// initialisation and boosting pass on.
///
/// An item leaving the segment before its end (a machine swallowing it) leaves the
/// segment's list and its path record at once, so a pooled item handed out again never
/// moves along here unseen nor resumes at a stale waypoint.
class MultilineConveyor : public Engine::Behaviour, public IBoostable {
public:
    /// Appends aItem (nothing if it is already on the segment) and starts the segment.
    virtual void AddItemToConveyor(Item& aItem);
    /// Takes aItem off the segment and drops its path record; nothing if it is not on it.
    virtual void RemoveItemFromConveyor(Item& aItem);
    virtual void StartMovingItemsByConveyor() { _isStarted = true; }
    virtual void StopMovingItemsByConveyor() { _isStarted = false; }
    /// One frame of movement of every item on the segment, in arrival order, once the
    /// segment is started. An item that reaches the end leaves the list during the pass, so
    /// the one behind it moves on in the next frame.
    virtual void MovingItemsByConveyor();
    /// Speed × the boost coefficient.
    void EnableBoost() override;
    /// Back to the base speed.
    void DisableBoost() override;
    /// Stores the base speed (world units per second) and the boost coefficient; the speed
    /// in force becomes the base one.
    virtual void Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease);

    [[nodiscard]] Engine::Transform* ConveyorOrigin() const noexcept { return _conveyorOrigin; }
    void SetConveyorOrigin(Engine::Transform* aOrigin) noexcept { _conveyorOrigin = aOrigin; }
    /// The items on the segment in arrival order. Borrowed: valid until the next change.
    [[nodiscard]] const std::vector<Item*>& ItemsOnConveyor() const noexcept { return _itemsOnConveyor; }
    [[nodiscard]] MovingObjectByPoints* MovingPoints() const noexcept { return _movingPoints; }
    [[nodiscard]] float ConveyorSpeed() const noexcept { return _conveyorSpeed; }
    [[nodiscard]] float CurrentConveyorSpeed() const noexcept { return _currentConveyorSpeed; }
    [[nodiscard]] int CoefficientOfSpeedIncrease() const noexcept { return _coefficientOfSpeedIncrease; }
    /// Set when the first item arrives; from then on the segment moves its items.
    [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }
    [[nodiscard]] bool Contains(const Item& aItem) const noexcept;

    void Awake() override;

    static void Describe(Engine::TypeBuilder<MultilineConveyor>& aType)
    {
        aType.Field("_movingPoints", &MultilineConveyor::_movingPoints)
            .Field("_conveyorOrigin", &MultilineConveyor::_conveyorOrigin)
            .Field("_conveyorSpeed", &MultilineConveyor::_conveyorSpeed)
            .Field("_coefficientOfSpeedIncrease", &MultilineConveyor::_coefficientOfSpeedIncrease);
    }

protected:
    MultilineConveyor();

    /// What happens to an item that passed the segment's last waypoint.
    virtual void OnPathEnd(Item& aItem) = 0;

private:
    bool _isStarted = false;
    MovingObjectByPoints* _movingPoints = nullptr;
    Engine::Transform* _conveyorOrigin = nullptr;
    std::vector<Item*> _itemsOnConveyor;
    float _conveyorSpeed = 1.0f; ///< world units per second
    float _currentConveyorSpeed = 1.0f;
    int _coefficientOfSpeedIncrease = 2;
    MovingPointsDelegate _onPathEnd; ///< made once: the per-frame pass passes it by reference
};
