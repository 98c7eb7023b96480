#pragma once

#include "assistants/IAssistantExtention.h"
#include "contracts/AssistantTargets.h"
#include "gameplay/inventory/IInteractable.h"
#include "gameplay/inventory/Interactor.h"
#include "gameplay/items/Item.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

// Small stand-ins for the stage objects the assistants visit, each implementing the
// reading interface of its kind and, where assistants hand items over, IInteractable with
// the one-item exchange of the real object.
namespace AssistantTest {

/// A conveyor tray: `Place` takes one carried item of its type (refused when limited and
/// full), `Pickup` gives its last item away.
class TestTray : public Engine::Behaviour, public IInteractable, public IAssistantTray {
public:
    bool Interact(Interactor& aInteractor) override
    {
        ++interactions;
        if (_actionType == ConveyorContainerActionType::Pickup) {
            if (_items.empty())
                return false;
            Item* item = _items.back();
            _items.pop_back();
            return aInteractor.AddToInventory(*item) != nullptr;
        }
        if (_isLimitNumberItems && static_cast<int>(_items.size()) >= _limitNumberItems)
            return false;
        Item* item = aInteractor.RemoveFromInventory(_itemType, false, 0);
        if (item == nullptr)
            return false;
        AddItem(*item);
        return true;
    }
    /// Takes the last placed item off the tray (as a line would) and returns it to the pool.
    void ConsumeLast()
    {
        _items.back()->gameObject().SetActive(false);
        _items.pop_back();
    }
    void AddItem(Item& aItem)
    {
        aItem.transform().SetParent(&transform(), true);
        aItem.transform().SetLocalPosition({0.0f, 0.2f * static_cast<float>(_items.size()), 0.0f});
        _items.push_back(&aItem);
    }

    [[nodiscard]] ConveyorContainerActionType ActionType() const override { return _actionType; }
    [[nodiscard]] ::ItemType ItemType() const override { return _itemType; }
    [[nodiscard]] const std::vector<Item*>& CurrentItems() const override { return _items; }
    [[nodiscard]] bool IsLimitNumberItems() const override { return _isLimitNumberItems; }

    static void Describe(Engine::TypeBuilder<TestTray>& aType)
    {
        aType.Field("_actionType", &TestTray::_actionType)
            .Field("_itemType", &TestTray::_itemType)
            .Field("_isLimitNumberItems", &TestTray::_isLimitNumberItems)
            .Field("_limitNumberItems", &TestTray::_limitNumberItems);
    }

    int interactions = 0;

private:
    ConveyorContainerActionType _actionType = ConveyorContainerActionType::Place;
    ::ItemType _itemType = ::ItemType::Agriculture_Wheat;
    bool _isLimitNumberItems = false;
    int _limitNumberItems = 0;
    std::vector<Item*> _items;
};

/// A sales counter: takes one carried item of its type per exchange.
class TestCounter : public Engine::Behaviour, public IInteractable, public IAssistantCounter {
public:
    bool Interact(Interactor& aInteractor) override
    {
        Item* item = aInteractor.RemoveFromInventory(_itemType, false, 0);
        if (item == nullptr)
            return false;
        item->transform().SetParent(&transform(), true);
        items.push_back(item);
        return true;
    }
    [[nodiscard]] ::ItemType ItemType() const override { return _itemType; }

    static void Describe(Engine::TypeBuilder<TestCounter>& aType) { aType.Field("_itemType", &TestCounter::_itemType); }

    std::vector<Item*> items;

private:
    ::ItemType _itemType = ::ItemType::Agriculture_Bread;
};

/// An animal pen with a feed and a produce tray.
class TestPen : public Engine::Behaviour, public IAssistantPen {
public:
    [[nodiscard]] IAssistantTray* FeedTray() const override { return _startContainer; }
    [[nodiscard]] IAssistantTray* ProduceTray() const override { return _endContainer; }
    [[nodiscard]] ::ItemType ProductType() const override { return _productType; }
    [[nodiscard]] int MaximumOutputItems() const override { return _maximumNumberOutputItems; }

    static void Describe(Engine::TypeBuilder<TestPen>& aType)
    {
        aType.Field("_startContainer", &TestPen::_startContainer)
            .Field("_endContainer", &TestPen::_endContainer)
            .Field("_productType", &TestPen::_productType)
            .Field("_maximumNumberOutputItems", &TestPen::_maximumNumberOutputItems);
    }

private:
    TestTray* _startContainer = nullptr;
    TestTray* _endContainer = nullptr;
    ::ItemType _productType = ::ItemType::MilkPack;
    int _maximumNumberOutputItems = 2;
};

/// A recipe line: start trays and the item type of its machine.
class TestRecipeLine : public Engine::Behaviour, public IAssistantRecipeLine {
public:
    [[nodiscard]] bool HasMachine() const override { return _hasMachine; }
    [[nodiscard]] ::ItemType MachineItemType() const override { return _machineItemType; }
    [[nodiscard]] int StartTrayCount() const override { return static_cast<int>(_startTrays.size()); }
    [[nodiscard]] IAssistantTray* StartTray(int aIndex) const override { return _startTrays[static_cast<size_t>(aIndex)]; }

    static void Describe(Engine::TypeBuilder<TestRecipeLine>& aType)
    {
        aType.Field("_hasMachine", &TestRecipeLine::_hasMachine)
            .Field("_machineItemType", &TestRecipeLine::_machineItemType)
            .Field("_startTrays", &TestRecipeLine::_startTrays);
    }

private:
    bool _hasMachine = true;
    ::ItemType _machineItemType = ::ItemType::Pizza;
    std::vector<TestTray*> _startTrays;
};

/// A finder that only counts how often it is asked.
class CountingFinder : public Engine::Behaviour, public IAssistantExtention {
public:
    void FindTargets(Assistant&) override { ++searches; }
    int searches = 0;

protected:
    void SwitchStateWhere(StateTest) override {}
};

} // namespace AssistantTest
