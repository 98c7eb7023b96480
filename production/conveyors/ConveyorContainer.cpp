/*
 * Keeps a stack of items in a grid of slots and moves one item per interaction between it and a
 * carrier. AddItem and RemoveItem are the two ways in and out of the list, and they share the
 * list, the cursor _nextItemPosition and a single pair of tweens, which belongs to the item added
 * last. Awake has to run before either, because it repairs the grid settings and falls back to the
 * tray's own transform as anchor.
 */
#include "production/conveyors/ConveyorContainer.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <algorithm>
#include <limits>
#include <string>

void ConveyorContainer::Awake()
{
    // Taken when the tray wakes: a carrier standing in it may interact in the physics step
    // before the tray's first frame.
    _tutorialCheckpoint.Find(gameObject(), "ConveyorContainer " + gameObject().name());
    _containerItemType = GetComponentInChildren<UI_ContainerItemType>(true);
    if (_itemOrigin == nullptr) {
        Engine::LogConsole::LogError("ConveyorContainer " + gameObject().name() + ": _itemOrigin is not set; items gather at the tray itself");
        _itemOrigin = &transform();
    }
    // AdvanceNextItemPosition takes remainders by these sizes, so a zero here would become a
    // division by zero there.
    if (_maxItemsX < 1 || _maxItemsY < 1) {
        Engine::LogConsole::LogError("ConveyorContainer " + gameObject().name() + ": a layer needs at least one column and one row, found " +
                                     std::to_string(_maxItemsX) + " x " + std::to_string(_maxItemsY) + "; using 1 x 1");
        _maxItemsX = std::max(_maxItemsX, 1);
        _maxItemsY = std::max(_maxItemsY, 1);
    }
    if (_maxLayers < 0) {
        Engine::LogConsole::LogError("ConveyorContainer " + gameObject().name() + ": _maxLayers must be 0 (no height limit) or more, found " +
                                     std::to_string(_maxLayers) + "; using 0");
        _maxLayers = 0;
    }
    // Room for a few layers up front, so trays fill without allocating in play.
    _currentItems.reserve(static_cast<size_t>(std::max(_maxItemsX * _maxItemsY * std::max(_maxLayers, 4), _limitNumberItems)));
    Initialize();
}

void ConveyorContainer::OnDestroy()
{
    _movementTween.Kill();
    _rotationTween.Kill();
}

// Half the grid's extent is subtracted to centre the layer: with a spacing of 0.5, three columns
// start at x = -0.5, two at -0.25 and a single one at 0.
Engine::Vector3 ConveyorContainer::FirstItemPosition() const noexcept
{
    return {-_itemOffset.x * static_cast<float>(_maxItemsX - 1) / 2.0f, 0.0f, -_itemOffset.z * static_cast<float>(_maxItemsY - 1) / 2.0f};
}

// With 2 x 2 slots and 3 layers the grid holds 12, so a limit of 10 gives 10 while a limit of 20
// still gives 12.
int ConveyorContainer::Capacity() const noexcept
{
    int capacity = std::numeric_limits<int>::max();
    if (_isLimitNumberItems)
        capacity = _limitNumberItems;
    if (_maxLayers > 0)
        capacity = std::min(capacity, _maxItemsX * _maxItemsY * _maxLayers);
    return capacity;
}

// Only the slot cursor goes back; items still in the list stay there, so this suits an empty tray.
void ConveyorContainer::Initialize() { _nextItemPosition = FirstItemPosition(); }

void ConveyorContainer::Initialize(int aLimitNumberItems)
{
    Initialize();
    _isLimitNumberItems = true;
    _limitNumberItems = aLimitNumberItems;
}

bool ConveyorContainer::Interact(Interactor& aInteractor)
{
    _tutorialCheckpoint.Perform();
    return _actionType == ConveyorContainerActionType::Pickup ? PickUp(aInteractor) : Place(aInteractor);
}

bool ConveyorContainer::PickUp(Interactor& aInteractor)
{
    // The carrier's room is checked before the item leaves the tray: an item refused by a
    // full carrier would otherwise be off the tray and on nobody's stack.
    if (_currentItems.empty() || !aInteractor.CheckInventoryAvailability())
        return false;
    Item& item = *_currentItems.back();
    RemoveItem(item);
    return aInteractor.AddToInventory(item) != nullptr;
}

bool ConveyorContainer::Place(Interactor& aInteractor)
{
    // Checked before the carrier gives anything up, since an item already taken from it would have
    // no slot here.
    if (IsFull())
        return false;
    Item* item = aInteractor.RemoveFromInventory(_itemType, false, 0);
    if (item == nullptr)
        return false;
    AddItem(*item);
    return true;
}

void ConveyorContainer::AddItem(Item& aItem)
{
    // Listed before the cursor advances, because AdvanceNextItemPosition counts this item too.
    _currentItems.push_back(&aItem);
    Engine::Transform* item = &aItem.transform();
    item->SetParent(_itemOrigin, true);
    // The two handles are reused below. Finishing the previous item's move first puts it exactly
    // in its slot, which RemoveItem relies on when it reads that position back.
    CompleteTweens();
    if (_containerItemType != nullptr)
        _containerItemType->Hide();

    const Engine::Vector3 target = _nextItemPosition;
    AdvanceNextItemPosition();
    _movementTween = Engine::Tween::To([item] { return item->localPosition(); },
                                       [item](Engine::Vector3 aPosition) { item->SetLocalPosition(aPosition); }, target, MoveDuration)
                         .SetLink(&aItem.gameObject());
    _rotationTween = Engine::Tween::To([item] { return item->localRotation(); },
                                       [item](Engine::Quaternion aRotation) { item->SetLocalRotation(aRotation); },
                                       Engine::Quaternion::Euler(_itemRotateOffset), MoveDuration)
                         .SetLink(&aItem.gameObject());
}

// Steps the cursor from the slot just filled, choosing by the new item count. In a 2 x 2 grid,
// count 1 moves one column along, count 2 returns to the first column of the next row, count 3
// moves along again, and count 4 starts the next layer at the first slot, raised by _itemOffset.y.
void ConveyorContainer::AdvanceNextItemPosition()
{
    const int count = static_cast<int>(_currentItems.size());
    const Engine::Vector3 first = FirstItemPosition();
    if (count % (_maxItemsX * _maxItemsY) == 0) {
        _nextItemPosition = {first.x, _nextItemPosition.y + _itemOffset.y, first.z};
    } else if (count % _maxItemsX != 0) {
        _nextItemPosition.x += _itemOffset.x;
    } else {
        _nextItemPosition.x = first.x;
        _nextItemPosition.z += _itemOffset.z;
    }
}

void ConveyorContainer::RemoveItem(Item& aItem)
{
    CompleteTweens();
    const auto found = std::find(_currentItems.begin(), _currentItems.end(), &aItem);
    if (found == _currentItems.end())
        return;
    _currentItems.erase(found);
    if (_currentItems.empty()) {
        if (_containerItemType != nullptr)
            _containerItemType->Show();
        Initialize();
        return;
    }
    // The tweens are complete, so the item stands in its slot; that slot takes the next one.
    _nextItemPosition = aItem.transform().localPosition();
}

void ConveyorContainer::CompleteTweens()
{
    _movementTween.Kill(true);
    _rotationTween.Kill(true);
}

Item* ConveyorContainer::FindLastItem() const
{
    if (_currentItems.empty()) {
        Engine::LogConsole::LogError("ConveyorContainer " + gameObject().name() + ": FindLastItem on an empty tray");
        return nullptr;
    }
    return _currentItems.back();
}
