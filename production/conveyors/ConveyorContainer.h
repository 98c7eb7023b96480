#pragma once

#include "contracts/AssistantTargets.h"
#include "contracts/ConveyorContainerActionType.h"
#include "contracts/ItemType.h"
#include "gameplay/inventory/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/conveyors/TutorialCheckpointLink.h"

#include <vector>

class Item;
class UI_ContainerItemType;

/// A conveyor tray: a grid of slots around `_itemOrigin` where carriers place items of one
/// type (`Place`) or pick finished items up (`Pickup`).
///
/// Grid. A layer is `_maxItemsX` columns by `_maxItemsY` rows, spaced by `_itemOffset`
/// (x between columns, z between rows) and centred on the anchor; full layers stack
/// upward by `_itemOffset.y`, at most `_maxLayers` of them (0: no height limit; a tray
/// limited by `_limitNumberItems` stops there as well). Slots are
/// in the anchor's local space, so a tray may be turned. Items always leave from the top:
/// the next item goes into the slot the last removed one freed.
///
/// The tray borrows its items from the pool; they are children of the anchor while on it.
/// The item-type badge among its children shows while the tray is empty. Assistants read
/// it as an IAssistantTray.
class ConveyorContainer : public Engine::Behaviour, public IInteractable, public IAssistantTray {
public:
    /// Seconds an item takes to move into its slot (and to turn to the tray's rotation).
    static constexpr float MoveDuration = 0.125f;

    /// Passes the tutorial checkpoint (every call), then moves one item: `Pickup` gives the
    /// last placed item to aInteractor; `Place` takes one item of the tray's type (any
    /// stage). False when nothing moved: an empty `Pickup` tray or a carrier without room,
    /// a full limited `Place` tray, or a carrier without such an item.
    bool Interact(Interactor& aInteractor) override;
    /// Back to the first slot of the grid.
    void Initialize();
    /// Back to the first slot, and at most aLimitNumberItems items from now on.
    void Initialize(int aLimitNumberItems);
    /// Puts aItem on the tray: it becomes a child of the anchor and moves to the next slot.
    void AddItem(Item& aItem);
    /// Takes aItem off the tray (it stays where it is, under the anchor, for the caller to
    /// move on). An item that is not on the tray is ignored.
    void RemoveItem(Item& aItem);
    /// The most recently placed item; nullptr (logged) when the tray is empty.
    [[nodiscard]] Item* FindLastItem() const;

    /// The items on the tray in the order placed. Borrowed: valid until the next change.
    [[nodiscard]] const std::vector<Item*>& CurrentItems() const noexcept override { return _currentItems; }
    [[nodiscard]] ConveyorContainerActionType ActionType() const noexcept override { return _actionType; }
    [[nodiscard]] ::ItemType ItemType() const noexcept override { return _itemType; }
    [[nodiscard]] bool IsLimitNumberItems() const noexcept override { return _isLimitNumberItems; }
    [[nodiscard]] int LimitNumberItems() const noexcept { return _limitNumberItems; }
    void SetLimitNumberItems(int aLimit) noexcept { _limitNumberItems = aLimit; }
    /// True when the tray holds as many items as its limit (whether or not it is limited).
    [[nodiscard]] bool IsPlace() const noexcept { return _limitNumberItems - 1 < static_cast<int>(_currentItems.size()); }
    /// Most items the tray holds: its limit when limited, its full layers when `_maxLayers`
    /// caps its height, the smaller of the two when both; INT_MAX when neither.
    [[nodiscard]] int Capacity() const noexcept;
    /// True when the tray holds its capacity: it refuses `Place`, and a line or recipe line
    /// whose output it is waits for a carrier to take an item first.
    [[nodiscard]] bool IsFull() const noexcept { return static_cast<int>(_currentItems.size()) >= Capacity(); }
    [[nodiscard]] int MaxLayers() const noexcept { return _maxLayers; }
    /// Where the next item goes, in the anchor's space.
    [[nodiscard]] Engine::Vector3 NextItemPosition() const noexcept { return _nextItemPosition; }
    /// The grid's first slot, in the anchor's space.
    [[nodiscard]] Engine::Vector3 FirstItemPosition() const noexcept;
    [[nodiscard]] Engine::Transform* ItemOrigin() const noexcept { return _itemOrigin; }
    [[nodiscard]] bool HasTutorialCheckpoint() const noexcept { return _tutorialCheckpoint.IsLinked(); }

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<ConveyorContainer>& aType)
    {
        aType.Field("_itemOrigin", &ConveyorContainer::_itemOrigin)
            .Field("_actionType", &ConveyorContainer::_actionType)
            .Field("_itemType", &ConveyorContainer::_itemType)
            .Field("_itemOffset", &ConveyorContainer::_itemOffset)
            .Field("_itemRotateOffset", &ConveyorContainer::_itemRotateOffset)
            .Field("_maxItemsX", &ConveyorContainer::_maxItemsX)
            .Field("_maxItemsY", &ConveyorContainer::_maxItemsY)
            .Field("_isLimitNumberItems", &ConveyorContainer::_isLimitNumberItems)
            .Field("_limitNumberItems", &ConveyorContainer::_limitNumberItems)
            .Field("_maxLayers", &ConveyorContainer::_maxLayers)
            .Method("Initialize", static_cast<void (ConveyorContainer::*)()>(&ConveyorContainer::Initialize));
    }

private:
    void AdvanceNextItemPosition();
    void CompleteTweens();
    [[nodiscard]] bool PickUp(Interactor& aInteractor);
    [[nodiscard]] bool Place(Interactor& aInteractor);

    TutorialCheckpointLink _tutorialCheckpoint;
    UI_ContainerItemType* _containerItemType = nullptr;
    Engine::Transform* _itemOrigin = nullptr;
    std::vector<Item*> _currentItems;
    ConveyorContainerActionType _actionType = ConveyorContainerActionType::Place;
    ::ItemType _itemType = ::ItemType::Agriculture_Wheat;
    Engine::Vector3 _itemOffset{0.5f, 0.3f, 0.5f};  ///< world units: x between columns, y between layers, z between rows
    Engine::Vector3 _itemRotateOffset;              ///< Euler degrees given to every item on the tray, in the anchor's space
    int _maxItemsX = 2;                             ///< columns of one layer
    int _maxItemsY = 2;                             ///< rows of one layer
    int _maxLayers = 0;                             ///< full layers the tray holds; 0: no height limit
    Engine::Vector3 _nextItemPosition;
    Engine::Tween _movementTween;
    Engine::Tween _rotationTween;
    bool _isLimitNumberItems = false;
    int _limitNumberItems = 0;
};
