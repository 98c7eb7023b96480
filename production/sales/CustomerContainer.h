#pragma once

#include "contracts/AssistantTargets.h"
#include "contracts/ItemType.h"
#include "framework/core/Event.h"
#include "gameplay/inventory/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "production/conveyors/TutorialCheckpointLink.h"

#include <vector>

class Item;
class UI_ContainerItemType;

/// The sales counter of a pickup point: carriers put items of `_itemType` on it one per
/// exchange, laid out on a grid as on a conveyor tray; the item that completes the order
/// (`_capacity` items) sells the lot at once. The sale throws money worth the sum of the
/// items' `FinalCost` from `_moneyOrigin` and raises `OnContainerFilled`; the items stay
/// listed for the buyer to take (`ReleaseItems`).
///
/// A closed counter (`Disable`) refuses goods and lifts its trigger out of every carrier's
/// reach (centre height -100); `Enable` puts it back at height 1.
///
/// A `TutorialCheckpoint` on the same object is passed on every exchange with an open
/// counter, through the checkpoint's bindable "PerformCheckpointActions". Assistants read
/// it as an IAssistantCounter.
class CustomerContainer : public Engine::Behaviour, public IInteractable, public IAssistantCounter {
public:
    /// Raised with the counter when an order is complete (only while it is active in the scene).
    Kiln::Core::Event<CustomerContainer&> OnContainerFilled;

    /// Seconds an item takes to reach its place on the counter.
    static constexpr float PlacingDuration = 0.125f;
    /// Trigger centre heights of the open and the closed counter.
    static constexpr float OpenTriggerHeight = 1.0f;
    static constexpr float ClosedTriggerHeight = -100.0f;

    /// False while closed. Otherwise passes the tutorial checkpoint and takes one carried
    /// item of the counter's type (any stage); false when the carrier has none.
    bool Interact(Interactor& aInteractor) override;
    /// Puts aItem on the counter's next grid slot (it becomes a child of `_itemOrigin`,
    /// moves there and turns to world rotation zero over 0.125 s), then sells when the
    /// order is complete.
    void AddItem(Item& aItem);
    /// Sells what lies on the counter: shows the badge, raises `OnContainerFilled`, resets
    /// the grid and throws money worth the items' summed `FinalCost`. Returns that sum.
    int ConvertItemsToMoney();
    /// Every item on the counter goes back to the pool; the list is emptied.
    void Clear();
    /// Moves the counter's items into aInto (replacing its content) and empties the
    /// counter's list; the items stay where they lie. The buyer's hand-over takes them so.
    void ReleaseItems(std::vector<Item*>& aInto);
    /// The grid back to its first slot.
    void Initialize();
    void Enable();
    void Disable();

    [[nodiscard]] const std::vector<Item*>& CurrentItems() const noexcept { return _currentItems; }
    [[nodiscard]] ::ItemType ItemType() const noexcept override { return _itemType; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    /// The order size.
    [[nodiscard]] int Capacity() const noexcept { return _capacity; }
    /// Where the next item goes, in the anchor's local space.
    [[nodiscard]] Engine::Vector3 NextItemPosition() const noexcept { return _nextItemPosition; }
    [[nodiscard]] bool HasTutorialCheckpoint() const noexcept { return _tutorialCheckpoint.IsLinked(); }

    void Awake() override;

    static void Describe(Engine::TypeBuilder<CustomerContainer>& aType);

private:
    void KillTweens();
    /// Advances `_nextItemPosition` past the slot just taken by item number aCount.
    void AdvanceGrid(int aCount);
    [[nodiscard]] Engine::Vector3 FirstSlot() const;
    void SetTriggerHeight(float aHeight);

    TutorialCheckpointLink _tutorialCheckpoint;
    Engine::BoxCollider* _trigger = nullptr;
    Engine::Transform* _itemOrigin = nullptr;  ///< the grid's anchor; items on the counter are its children
    Engine::Transform* _moneyOrigin = nullptr; ///< money is thrown from its position along its forward direction
    UI_ContainerItemType* _containerItemType = nullptr; ///< shown while the counter waits for goods
    std::vector<Item*> _currentItems;
    ::ItemType _itemType = ::ItemType::Agriculture_Wheat;
    int _capacity = 10;
    Engine::Vector3 _itemOffset{0.5f, 0.3f, 0.5f}; ///< grid spacing: x columns, y layers, z rows (anchor space)
    int _maxItemsX = 2; ///< columns of one layer
    int _maxItemsY = 2; ///< rows of one layer
    Engine::Vector3 _nextItemPosition;
    bool _isEnabled = true;
    Engine::Tween _movementTween;
    Engine::Tween _rotationTween;
};
