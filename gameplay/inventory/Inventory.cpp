/*
 * Flies each added item to the top of the pile with a tween and settles it there when the tween
 * completes. _currentItems and _placements change together, so one index names the same item in
 * both. An item is listed as its flight starts, not when it lands, so it already counts toward the
 * capacity and can be found or removed in the air. Leaving the pile kills the flight, whose
 * completion would otherwise call back into Land.
 */
#include "gameplay/inventory/Inventory.h"

#include "gameplay/items/Item.h"
#include "gameplay/items/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

void Inventory::Awake()
{
    if (_itemOrigin == nullptr) {
        Engine::LogConsole::LogError("Inventory " + gameObject().name() + ": _itemOrigin is not set; the pile starts at the object itself");
        _itemOrigin = &transform();
    }
    // Room for a full pile up front, so carrying never allocates.
    const size_t room = _capacity > 0 ? static_cast<size_t>(_capacity) : 16;
    _currentItems.reserve(room);
    _placements.reserve(room);
}

void Inventory::OnDestroy()
{
    // Landing callbacks refer to this inventory.
    for (Placement& placement : _placements)
        placement.flight.Kill();
}

bool Inventory::CheckAvailability() const noexcept
{
    return _capacity <= 0 || static_cast<int>(_currentItems.size()) < _capacity;
}

Item* Inventory::AddItem(Item& aItem, bool aIsPlacedInPool)
{
    const Engine::Vector3 anchor = _itemOrigin->position();
    Engine::Vector3 target = anchor;
    // StackTop reads the last entry of both lists, so it must run before the new item is pushed
    // and only on a pile that is not empty. The first item rests at the anchor itself.
    if (!_currentItems.empty())
        target.y = StackTop();

    _currentItems.push_back(&aItem);
    // Stored relative to the anchor, so it holds while the carrier moves: an anchor at y 1 and a
    // target at y 1.5 give 0.5.
    _placements.push_back(Placement{target.y - anchor.y, Engine::Tween(), aIsPlacedInPool});
    Engine::Transform* item = &aItem.transform();
    item->SetParent(_itemOrigin, true);

    Item* landing = &aItem;
    // The target is a world position fixed at launch, so on a walking carrier the flight can end
    // beside the pile; Land then corrects it.
    _placements.back().flight =
        Engine::Tween::To([item] { return item->position(); }, [item](Engine::Vector3 aPosition) { item->SetPosition(aPosition); },
                          target, FlightDuration)
            .SetLink(&aItem.gameObject())
            .OnComplete([this, landing] { Land(*landing); });
    return &aItem;
}

float Inventory::StackTop() const
{
    const Item& top = *_currentItems.back();
    const Placement& placement = _placements.back();
    const Engine::Vector3 position = top.transform().position();
    // From the item's position up to its collider's top. An item without a collider counts as
    // flat, so the next one rests at the same height.
    const float height = top.Collider() != nullptr ? top.Collider()->bounds().max().y - position.y : 0.0f;
    // A top item still in flight is measured where it will rest, not where it is in the air.
    if (placement.flight.IsActive())
        return _itemOrigin->position().y + placement.targetHeight + height;
    return position.y + height;
}

void Inventory::Land(Item& aItem)
{
    // Looked up at landing, since removals lower in the pile may have shifted the index after
    // launch.
    const int index = IndexOf(aItem);
    if (index < 0)
        return;
    Placement& placement = _placements[static_cast<size_t>(index)];
    // Upright under the carrier wherever it walked during the flight.
    Engine::Vector3 resting = _itemOrigin->position();
    resting.y += placement.targetHeight;
    aItem.transform().SetPosition(resting);
    aItem.transform().SetLocalRotation(Engine::Quaternion::identity());
    if (!placement.isPlacedInPool)
        return;
    // The placement reference points into the list that Release erases from, so it must not be
    // used after this call.
    Release(index);
    ReturnToPool(aItem);
}

Item* Inventory::FindItem(ItemType aType, int aStage) const
{
    const int index = IndexOfFound(aType, aStage);
    return index >= 0 ? _currentItems[static_cast<size_t>(index)] : nullptr;
}

int Inventory::IndexOfFound(ItemType aType, int aStage) const
{
    // Searched from the top down, so the highest match wins. With stages 1 and 2 from the bottom
    // up, asking for stage 1 finds index 0, while stage 0 accepts either and finds index 1.
    for (int i = static_cast<int>(_currentItems.size()) - 1; i >= 0; --i) {
        const Item& item = *_currentItems[static_cast<size_t>(i)];
        if (item.Type() == aType && (aStage <= 0 || item.CurrentStage() == aStage))
            return i;
    }
    return -1;
}

int Inventory::IndexOf(const Item& aItem) const
{
    for (int i = 0; i < static_cast<int>(_currentItems.size()); ++i)
        if (_currentItems[static_cast<size_t>(i)] == &aItem)
            return i;
    return -1;
}

Item* Inventory::RemoveItem(ItemType aType, bool aIsPlacedInPool, int aStage)
{
    const int index = IndexOfFound(aType, aStage);
    if (index < 0)
        return nullptr;
    // Refers to the item itself, not to its list slot, so it stays valid after Release erases the
    // slot.
    Item& item = *_currentItems[static_cast<size_t>(index)];
    Release(index);
    if (aIsPlacedInPool)
        ReturnToPool(item);
    else
        item.transform().SetParent(nullptr, true);
    return &item;
}

void Inventory::Release(int aIndex)
{
    Item& removed = *_currentItems[static_cast<size_t>(aIndex)];
    _placements[static_cast<size_t>(aIndex)].flight.Kill();
    const float height = removed.Collider() != nullptr ? removed.Collider()->size().y : 0.0f;
    // The removed item stays where it stands (the receiver takes it from there); only the
    // items above it drop into the gap, their resting places with them.
    for (size_t above = static_cast<size_t>(aIndex) + 1; above < _currentItems.size(); ++above) {
        _currentItems[above]->transform().Translate(Engine::Vector3(0.0f, -height, 0.0f));
        // Land and StackTop read this height, so an item above that is still in the air settles at
        // the lowered place: a removed height of 0.3 turns 0.9 into 0.6.
        _placements[above].targetHeight -= height;
    }
    _currentItems.erase(_currentItems.begin() + aIndex);
    _placements.erase(_placements.begin() + aIndex);
}

void Inventory::Clear()
{
    // Goes without Release, as no gap needs closing when the whole pile leaves.
    for (size_t i = 0; i < _currentItems.size(); ++i) {
        _placements[i].flight.Kill();
        ReturnToPool(*_currentItems[i]);
    }
    _currentItems.clear();
    _placements.clear();
}

void Inventory::ReturnToPool(Item& aItem)
{
    // Without a pooler the item keeps its parent and is only deactivated.
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        aItem.transform().SetParent(&pooler->transform(), true);
    aItem.gameObject().SetActive(false);
}
