#pragma once

#include "contracts/ItemType.h"
#include "gameplay/inventory/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "production/conveyors/TutorialCheckpointLink.h"

#include <functional>

class IModifaerItemContainer;
class Item;

/// A source of one item type: each interaction hands the carrier one freshly spawned item,
/// without ever running dry. A modifier on `_modifaerItemContainerGameObject` (a growing
/// source) takes the interaction over; while it regrows the container refuses.
///
/// A `TutorialCheckpoint` on the same object is passed on every interaction, before the
/// container's own checks, through the checkpoint's bindable "PerformCheckpointActions".
class ItemContainer : public Engine::Behaviour, public IInteractable {
public:
    /// Passes the tutorial checkpoint, then hands aInteractor one item; false while regrowing
    /// or when the carrier did not take it (the item then lies at the source).
    bool Interact(Interactor& aInteractor) override;
    /// A new active item of the container's type at stage 0, lying at the container's
    /// position outside every parent; nullptr (logged) when none could be spawned.
    Item* CreateItem();
    /// True when aInteractor took aItem onto a pile; false for a null item.
    bool AddItemToInventory(Item* aItem, Interactor& aInteractor);

    [[nodiscard]] IModifaerItemContainer* ModifaerItemContainer() const noexcept { return _modifaerItemContainer; }
    [[nodiscard]] ::ItemType ItemType() const noexcept { return _itemType; }
    /// True while a growing source regrows.
    [[nodiscard]] bool IsInteracting() const noexcept { return _isInteracting; }
    void SetIsInteracting(bool aIsInteracting) noexcept { _isInteracting = aIsInteracting; }
    [[nodiscard]] bool HasTutorialCheckpoint() const noexcept { return _tutorialCheckpoint.IsLinked(); }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<ItemContainer>& aType)
    {
        aType.Field("_modifaerItemContainerGameObject", &ItemContainer::_modifaerItemContainerGameObject)
            .Field("_itemType", &ItemContainer::_itemType);
    }

private:

    TutorialCheckpointLink _tutorialCheckpoint;
    Engine::GameObject* _modifaerItemContainerGameObject = nullptr;
    IModifaerItemContainer* _modifaerItemContainer = nullptr;
    ::ItemType _itemType = ::ItemType::Agriculture_Wheat;
    bool _isInteracting = false;
};
