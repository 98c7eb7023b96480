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
    FindTutorialCheckpoint();
    if (_modifaerItemContainerGameObject == nullptr)
        return;
    _modifaerItemContainer = _modifaerItemContainerGameObject->GetComponent<IModifaerItemContainer>();
    if (_modifaerItemContainer == nullptr)
        _modifaerItemContainerGameObject = nullptr;
}

void ItemContainer::FindTutorialCheckpoint()
{
    // The checkpoint is reached through the type registry, so sources need not know the
    // tutorial's classes; any component registered as (or derived from) TutorialCheckpoint
    // with a bindable PerformCheckpointActions serves.
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    const Engine::TypeDescriptor* checkpointType = registry.Find("TutorialCheckpoint");
    if (checkpointType == nullptr)
        return;
    const Engine::MethodDescriptor* method = checkpointType->FindMethod("PerformCheckpointActions");
    for (const auto& component : gameObject().components()) {
        const Engine::TypeDescriptor* type = registry.TypeOf(*component);
        if (type == nullptr || !type->IsA(*checkpointType))
            continue;
        if (method == nullptr) {
            Engine::LogConsole::LogError("ItemContainer " + gameObject().name() + ": TutorialCheckpoint has no bindable PerformCheckpointActions");
            return;
        }
        std::string error;
        _performCheckpointActions = method->bind({}, error);
        if (!_performCheckpointActions) {
            Engine::LogConsole::LogError("ItemContainer " + gameObject().name() + ": PerformCheckpointActions " + error);
            return;
        }
        _tutorialCheckpoint = Engine::Handle<Engine::Object>(component.get());
        _checkpointTarget = checkpointType->fromObject(component.get());
        return;
    }
}

void ItemContainer::PerformCheckpointActions() const
{
    if (!_performCheckpointActions || !_tutorialCheckpoint)
        return;
    _performCheckpointActions(_checkpointTarget);
}

bool ItemContainer::Interact(Interactor& aInteractor)
{
    PerformCheckpointActions();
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
    item->transform().SetParent(nullptr, true);
    item->transform().SetPosition(transform().position());
    item->gameObject().SetActive(true);
    return item;
}

bool ItemContainer::AddItemToInventory(Item* aItem, Interactor& aInteractor)
{
    return aItem != nullptr && aInteractor.AddToInventory(*aItem) != nullptr;
}
