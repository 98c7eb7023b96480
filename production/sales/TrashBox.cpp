/*
 * Takes items from a carrier and drops them into a bin that returns them to the pool. Interact
 * picks an item, AddItem starts its fall, and the end of that fall calls RemoveItem. Only one fall
 * runs at a time, as a single tween handle is shared.
 */
#include "production/sales/TrashBox.h"

#include "framework/A.h"
#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/UI_ContainerItemType.h"
#include "platform/core/GameObject.h"
#include "production/sales/ReturnToPool.h"
#include "production/sales/TrashBoxAnimation.h"

#include <algorithm>

void TrashBox::Describe(Engine::TypeBuilder<TrashBox>& aType)
{
    aType.Field("_itemOrigin", &TrashBox::_itemOrigin)
        .Field("_effect", &TrashBox::_effect)
        .Field("_trashBoxAnimation", &TrashBox::_trashBoxAnimation)
        .Field("_containerItemType", &TrashBox::_containerItemType);
}

void TrashBox::Awake()
{
    if (_itemOrigin == nullptr)
        _itemOrigin = &transform();
}

bool TrashBox::Interact(Interactor& aInteractor)
{
    A::Verbose("Interact", "[TrashBox]");
    if (aInteractor.GetCurrentInventoryCapacity() <= 0)
        return false;
    // Types are tried in ascending value, so a carrier holding types 5 and 2 loses the one of type
    // 2 first.
    for (int value = 0; value < ItemTypeCount; ++value) {
        const auto type = static_cast<ItemType>(value);
        A::Verbose(ItemTypeName(type), "[TrashBox]");
        if (aInteractor.FindItemInInventory(type, 0) == nullptr)
            continue;
        Item* item = aInteractor.RemoveFromInventory(type, false, 0);
        if (item == nullptr)
            continue;
        AddItem(*item);
        return true;
    }
    return false;
}

void TrashBox::AddItem(Item& aItem)
{
    if (_trashBoxAnimation != nullptr)
        _trashBoxAnimation->Animate();
    if (_effect != nullptr)
        _effect->Play();
    _currentItems.push_back(&aItem);
    aItem.transform().SetParent(_itemOrigin, true);
    // Completing the previous fall runs its callback, which pools that item and takes it off the
    // list. This has to happen before the handle is overwritten.
    _movementTween.Kill(true);

    Engine::Transform* falling = &aItem.transform();
    Item* item = &aItem;
    // Linked to the box rather than to the item, because the completion callback uses `this`.
    _movementTween = Engine::Tween::To([falling] { return falling->localPosition(); },
                                       [falling](Engine::Vector3 aValue) { falling->SetLocalPosition(aValue); }, Engine::Vector3::zero(),
                                       FallDuration)
                         .SetLink(this)
                         .OnComplete([this, item] { RemoveItem(*item); });
    if (_containerItemType != nullptr)
        _containerItemType->Hide();
}

void TrashBox::RemoveItem(Item& aItem)
{
    ReturnToPool(aItem.gameObject());
    std::erase(_currentItems, &aItem);
}
