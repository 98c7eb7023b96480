#pragma once

#include "gameplay/items/ItemPoint.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

#include <functional>
#include <vector>

class Item;

/// The end-of-path notice: the item that passed the last waypoint.
using MovingPointsDelegate = std::function<void(Item&)>;

/// A flat path of waypoints that moves items one frame at a time. Per item it records the
/// waypoint the item heads for; the record is made on the item's first move and dropped
/// when the item passes the last waypoint or leaves the path early (`RemoveItemPoint`).
class MovingObjectByPoints : public Engine::Behaviour {
public:
    /// An item closer than this (world units, in x and z) to its waypoint has reached it.
    static constexpr float ArrivalDistance = 0.1f;

    /// Advances aItem by one frame at aSpeedMove world units per second towards its waypoint
    /// (the waypoint's x and z at the item's own height). An item that has arrived does not
    /// move this frame; it heads for the next waypoint, and past the last one its record is
    /// dropped and aOnPathEnd is called with it.
    void Move(float aSpeedMove, Item& aItem, const MovingPointsDelegate& aOnPathEnd);
    /// Drops aItem's record, so the item starts from the first waypoint if it comes back.
    void RemoveItemPoint(const Item& aItem);

    [[nodiscard]] const std::vector<Engine::Transform*>& Points() const noexcept { return _points; }
    [[nodiscard]] const std::vector<ItemPoint>& ItemsPoints() const noexcept { return _itemsPoints; }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<MovingObjectByPoints>& aType) { aType.Field("_points", &MovingObjectByPoints::_points); }

private:
    [[nodiscard]] ItemPoint& FindOrAddItemPoint(Item& aItem);

    std::vector<Engine::Transform*> _points; ///< waypoints in travel order
    std::vector<ItemPoint> _itemsPoints;
};
