/*
 * Holds the list of items on a segment and moves them along the waypoint path at the speed in
 * force. Each pass gives every listed item to MovingObjectByPoints::Move, which calls back into
 * the subclass's OnPathEnd at the end of the path.
 */
#include "production/conveyors/MultilineConveyor.h"

#include "gameplay/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <algorithm>

// The lambda makes a virtual call when it runs, so it reaches the subclass although it is built in
// the base constructor.
MultilineConveyor::MultilineConveyor() : _onPathEnd([this](Item& aItem) { OnPathEnd(aItem); }) {}

void MultilineConveyor::Awake()
{
    if (_movingPoints == nullptr)
        _movingPoints = GetComponent<MovingObjectByPoints>();
    if (_movingPoints == nullptr)
        Engine::LogConsole::LogError("MultilineConveyor " + gameObject().name() + ": _movingPoints is not set; its items do not move");
    if (_conveyorOrigin == nullptr)
        _conveyorOrigin = &transform();
    _currentConveyorSpeed = _conveyorSpeed;
    _itemsOnConveyor.reserve(16);
}

void MultilineConveyor::EnableBoost() { _currentConveyorSpeed = _conveyorSpeed * static_cast<float>(_coefficientOfSpeedIncrease); }

void MultilineConveyor::DisableBoost() { _currentConveyorSpeed = _conveyorSpeed; }

// Initialising during a boost also ends it, until EnableBoost is called again.
void MultilineConveyor::Initialize(float aConveyorSpeed, int aCoefficientOfSpeedIncrease)
{
    _conveyorSpeed = aConveyorSpeed;
    _coefficientOfSpeedIncrease = aCoefficientOfSpeedIncrease;
    _currentConveyorSpeed = aConveyorSpeed;
}

bool MultilineConveyor::Contains(const Item& aItem) const noexcept
{
    return std::find(_itemsOnConveyor.begin(), _itemsOnConveyor.end(), &aItem) != _itemsOnConveyor.end();
}

void MultilineConveyor::AddItemToConveyor(Item& aItem)
{
    if (Contains(aItem))
        return;
    _itemsOnConveyor.push_back(&aItem);
    _isStarted = true;
}

// At the path's end Move has already dropped the record, so RemoveItemPoint finds nothing; it
// matters for items that leave early.
void MultilineConveyor::RemoveItemFromConveyor(Item& aItem)
{
    const auto found = std::find(_itemsOnConveyor.begin(), _itemsOnConveyor.end(), &aItem);
    if (found == _itemsOnConveyor.end())
        return;
    _itemsOnConveyor.erase(found);
    if (_movingPoints != nullptr)
        _movingPoints->RemoveItemPoint(aItem);
}

void MultilineConveyor::MovingItemsByConveyor()
{
    if (!_isStarted || _movingPoints == nullptr)
        return;
    // By index with the size re-read: the end-of-path handler takes the item off the list.
    for (size_t i = 0; i < _itemsOnConveyor.size(); ++i)
        _movingPoints->Move(_currentConveyorSpeed, *_itemsOnConveyor[i], _onPathEnd);
}
