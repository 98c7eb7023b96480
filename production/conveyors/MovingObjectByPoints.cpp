#include "production/conveyors/MovingObjectByPoints.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

void MovingObjectByPoints::Awake()
{
    if (_points.empty())
        Engine::LogConsole::LogError("MovingObjectByPoints " + gameObject().name() + ": the path has no waypoints; items end it at once");
    // A belt rarely carries more than a handful of items; records are made without allocating.
    _itemsPoints.reserve(16);
}

ItemPoint& MovingObjectByPoints::FindOrAddItemPoint(Item& aItem)
{
    for (ItemPoint& record : _itemsPoints)
        if (record.Item == &aItem)
            return record;
    _itemsPoints.push_back(ItemPoint{0, &aItem});
    return _itemsPoints.back();
}

void MovingObjectByPoints::RemoveItemPoint(const Item& aItem)
{
    for (size_t i = 0; i < _itemsPoints.size(); ++i) {
        if (_itemsPoints[i].Item != &aItem)
            continue;
        _itemsPoints.erase(_itemsPoints.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void MovingObjectByPoints::Move(float aSpeedMove, Item& aItem, const MovingPointsDelegate& aOnPathEnd)
{
    ItemPoint& record = FindOrAddItemPoint(aItem);
    const int pointCount = static_cast<int>(_points.size());
    if (record.PointIndex < pointCount) {
        Engine::Transform& item = aItem.transform();
        const Engine::Vector3 position = item.position();
        const Engine::Vector3 waypoint = _points[static_cast<size_t>(record.PointIndex)]->position();
        // Paths are flat: items keep their own height.
        const Engine::Vector3 target(waypoint.x, position.y, waypoint.z);
        if (Engine::Vector3::Distance(position, target) >= ArrivalDistance) {
            item.SetPosition(Engine::Vector3::MoveTowards(position, target, Engine::Time::deltaTime() * aSpeedMove));
            return;
        }
        ++record.PointIndex;
        if (record.PointIndex < pointCount)
            return;
    }
    // The record goes before the notice, so the handler may hand the item to a path that
    // shares this one.
    RemoveItemPoint(aItem);
    if (aOnPathEnd)
        aOnPathEnd(aItem);
}
