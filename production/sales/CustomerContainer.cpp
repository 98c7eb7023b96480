/*
 * Collects goods on a sales counter and turns a full order into money. An accepted item goes from
 * Interact to AddItem, which lays it on a grid slot and, at `_capacity` items, calls
 * ConvertItemsToMoney. That raises OnContainerFilled, whose listeners may empty the counter while
 * the sale is still running. The grid follows the length of `_currentItems`, so a sale also puts
 * `_nextItemPosition` back to the first slot. The two tween handles belong to the item placed last
 * and are finished before they are reused.
 */
#include "production/sales/CustomerContainer.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "production/money/MoneyLauncher.h"
#include "production/sales/ReturnToPool.h"

void CustomerContainer::Describe(Engine::TypeBuilder<CustomerContainer>& aType)
{
    aType.Field("_trigger", &CustomerContainer::_trigger)
        .Field("_itemOrigin", &CustomerContainer::_itemOrigin)
        .Field("_moneyOrigin", &CustomerContainer::_moneyOrigin)
        .Field("_containerItemType", &CustomerContainer::_containerItemType)
        .Field("_itemType", &CustomerContainer::_itemType)
        .Field("_capacity", &CustomerContainer::_capacity)
        .Field("_itemOffset", &CustomerContainer::_itemOffset)
        .Field("_maxItemsX", &CustomerContainer::_maxItemsX)
        .Field("_maxItemsY", &CustomerContainer::_maxItemsY)
        .Field("_isEnabled", &CustomerContainer::_isEnabled)
        .Method("Enable", &CustomerContainer::Enable)
        .Method("Disable", &CustomerContainer::Disable)
        .Method("Clear", &CustomerContainer::Clear);
}

void CustomerContainer::Awake()
{
    // Taken, with the grid reset, when the counter wakes rather than before its first frame:
    // a carrier standing in the trigger may offer goods in the physics step before that frame.
    _tutorialCheckpoint.Find(gameObject(), "CustomerContainer " + gameObject().name());
    if (_itemOrigin == nullptr)
        _itemOrigin = &transform();
    // A negative capacity would turn into a huge size_t in the cast, hence the floor at zero.
    _currentItems.reserve(static_cast<size_t>(_capacity > 0 ? _capacity : 0));
    Initialize();
}

bool CustomerContainer::Interact(Interactor& aInteractor)
{
    if (!_isEnabled)
        return false;
    // Passed before the carrier's stock is looked at, so it also counts for a carrier with nothing
    // to give.
    _tutorialCheckpoint.Perform();
    Item* item = aInteractor.RemoveFromInventory(_itemType, false, 0);
    if (item == nullptr)
        return false;
    AddItem(*item);
    return true;
}

void CustomerContainer::AddItem(Item& aItem)
{
    aItem.transform().SetParent(_itemOrigin, true);
    _currentItems.push_back(&aItem);
    if (_containerItemType != nullptr)
        _containerItemType->Hide();
    // One pair of handles serves all items, so the previous item is brought to its slot now,
    // before the handles are overwritten.
    KillTweens();

    // Copied first, because AdvanceGrid replaces `_nextItemPosition` with the slot of the
    // following item.
    const Engine::Vector3 target = _nextItemPosition;
    AdvanceGrid(static_cast<int>(_currentItems.size()));
    Engine::Transform* moved = &aItem.transform();
    _movementTween = Engine::Tween::To([moved] { return moved->localPosition(); },
                                       [moved](Engine::Vector3 aValue) { moved->SetLocalPosition(aValue); }, target, PlacingDuration)
                         .SetLink(moved);
    _rotationTween = Engine::Tween::To([moved] { return moved->rotation(); },
                                       [moved](Engine::Quaternion aValue) { moved->SetRotation(aValue); },
                                       Engine::Quaternion::identity(), PlacingDuration)
                         .SetLink(moved);

    if (static_cast<int>(_currentItems.size()) >= _capacity)
        ConvertItemsToMoney();
}

int CustomerContainer::ConvertItemsToMoney()
{
    KillTweens();
    Engine::Sound::Play(Engine::SoundId::Sale);
    if (_containerItemType != nullptr)
        _containerItemType->Show();
    // Summed before the event, since a listener may empty the list, as CustomerLine::Process does
    // through Clear when its queue is empty.
    int sum = 0;
    for (const Item* item : _currentItems)
        sum += item->FinalCost();
    if (gameObject().activeInHierarchy())
        OnContainerFilled.Invoke(*this);
    Initialize();
    const Engine::Transform& origin = _moneyOrigin != nullptr ? *_moneyOrigin : transform();
    MoneyLauncher::Launch(origin.position(), origin.forward(), sum);
    return sum;
}

void CustomerContainer::Clear()
{
    // Ends the placing first, so that no tween goes on moving an item that is back in the pool.
    KillTweens();
    for (Item* item : _currentItems)
        ReturnToPool(item->gameObject());
    _currentItems.clear();
}

void CustomerContainer::ReleaseItems(std::vector<Item*>& aInto)
{
    aInto.assign(_currentItems.begin(), _currentItems.end());
    _currentItems.clear();
}

void CustomerContainer::Initialize()
{
    _nextItemPosition = FirstSlot();
}

void CustomerContainer::Enable()
{
    _isEnabled = true;
    SetTriggerHeight(OpenTriggerHeight);
}

void CustomerContainer::Disable()
{
    _isEnabled = false;
    SetTriggerHeight(ClosedTriggerHeight);
}

// Changes only the height of the trigger's centre. Without a trigger, `_isEnabled` alone closes
// the counter.
void CustomerContainer::SetTriggerHeight(float aHeight)
{
    if (_trigger == nullptr)
        return;
    const Engine::Vector3 center = _trigger->center();
    _trigger->SetCenter({center.x, aHeight, center.z});
}

void CustomerContainer::KillTweens()
{
    _movementTween.Kill(true);
    _rotationTween.Kill(true);
}

Engine::Vector3 CustomerContainer::FirstSlot() const
{
    // The layer is centred on the anchor.
    return {-_itemOffset.x * static_cast<float>(_maxItemsX - 1) * 0.5f, 0.0f,
            -_itemOffset.z * static_cast<float>(_maxItemsY - 1) * 0.5f};
}

// Fills a row along x, then the next row along z, then a new layer along y. With the default 2 by
// 2 grid and offsets 0.5, 0.3, 0.5, item 1 lies at (-0.25, 0, -0.25); count 1 leads to (0.25, 0,
// -0.25), count 2 to (-0.25, 0, 0.25) and count 4 to (-0.25, 0.3, -0.25). The full layer is tested
// first because its count is also a multiple of the columns.
void CustomerContainer::AdvanceGrid(int aCount)
{
    const Engine::Vector3 first = FirstSlot();
    const int columns = _maxItemsX > 0 ? _maxItemsX : 1;
    const int perLayer = columns * (_maxItemsY > 0 ? _maxItemsY : 1);
    if (aCount % perLayer == 0)
        _nextItemPosition = {first.x, _nextItemPosition.y + _itemOffset.y, first.z};
    else if (aCount % columns != 0)
        _nextItemPosition.x += _itemOffset.x;
    else
        _nextItemPosition = {first.x, _nextItemPosition.y, _nextItemPosition.z + _itemOffset.z};
}
