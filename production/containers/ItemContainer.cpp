/*
 * Hands a carrier one new item per interaction, or passes the interaction to a modifier. The
 * modifier calls back into CreateItem and AddItemToInventory, and closes the container through
 * SetIsInteracting.
 */
#include "production/containers/ItemContainer.h"

#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/Item.h"
#include "gameplay/items/PrefabFactory.h"
#include "platform/log/LogConsole.h"
#include "production/containers/IModifaerItemContainer.h"

#include <string>

void ItemContainer::Awake()
{
    // Taken when the container wakes rather than before its first frame: a carrier standing
    // in the trigger may interact in the physics step that precedes that frame.
    _tutorialCheckpoint.Find(gameObject(), "ItemContainer " + gameObject().name());
    if (_modifaerItemContainerGameObject == nullptr)
        return;
    _modifaerItemContainer = _modifaerItemContainerGameObject->GetComponent<IModifaerItemContainer>();
    // An object without the interface counts as no modifier, and the container then serves items
    // itself.
    if (_modifaerItemContainer == nullptr)
        _modifaerItemContainerGameObject = nullptr;
}

bool ItemContainer::Interact(Interactor& aInteractor)
{
    _tutorialCheckpoint.Perform();
    // Set by the modifier during a harvest and cleared when it reopens the source.
    if (_isInteracting)
        return false;
    if (_modifaerItemContainer != nullptr)
        return _modifaerItemContainer->ModifyInteraction(aInteractor, *this);
    return AddItemToInventory(CreateItem(), aInteractor);
}

Item* ItemContainer::CreateItem()
{
    Item* item = PrefabFactory::SpawnItem(_itemType);
    if (item == nullptr) {
        Engine::LogConsole::LogError("ItemContainer " + gameObject().name() + ": could not spawn " + std::string(ItemTypeName(_itemType)));
        return nullptr;
    }
    item->Reset();
    // Detached first, then placed in world space; activation comes last, so an item that was
    // inactive appears already reset and in position.
    item->transform().SetParent(nullptr, true);
    item->transform().SetPosition(transform().position());
    item->gameObject().SetActive(true);
    return item;
}

bool ItemContainer::AddItemToInventory(Item* aItem, Interactor& aInteractor)
{
    // The null test lets callers pass CreateItem's result straight in.
    return aItem != nullptr && aInteractor.AddToInventory(*aItem) != nullptr;
}
