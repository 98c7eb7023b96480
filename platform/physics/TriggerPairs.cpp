#include "platform/physics/TriggerPairs.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace PhysicsDetail {

TriggerPairs::TriggerPairs(const PhysicsWorld& aWorld, std::vector<ColliderRecord>& aColliders, btDbvt& aTree, btNodeStack& aTreeStack,
                           const bool& aAreAttachmentsDirty)
    : _world(aWorld), _colliders(aColliders), _tree(aTree), _treeStack(aTreeStack), _areAttachmentsDirty(aAreAttachmentsDirty)
{
    _previous.reserve(256);
    _current.reserve(256);
    _events.reserve(256);
    _pendingExits.reserve(64);
    _flushScratch.reserve(64);
    _candidates.reserve(256);
    _triggerBounds.reserve(512);
    _pairStarts.reserve(513);
    _sortedPairs.reserve(256);
    _keptPairs.reserve(256);
    _pairDirtySlots.reserve(256);
}

void TriggerPairs::MarkDirty(int aSlot)
{
    ColliderRecord& record = _colliders[static_cast<size_t>(aSlot)];
    if (record.isPairDirty)
        return;
    record.isPairDirty = true;
    _pairDirtySlots.push_back(aSlot);
}

bool TriggerPairs::IsPairAllowed(const ColliderRecord& aA, const ColliderRecord& aB) const
{
    const GameObject& objectA = aA.collider->gameObject();
    const GameObject& objectB = aB.collider->gameObject();
    if (&objectA == &objectB)
        return false;
    if (aA.body >= 0 && aA.body == aB.body)
        return false;
    return _world.LayersCollide(objectA.layer(), objectB.layer());
}

/// Hands every pair of tree leaves whose boxes meet to the pair test.
struct TriggerPairs::PairCollector final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit PairCollector(TriggerPairs& aPairs) : pairs(aPairs) {}
    void Process(const btDbvtNode* aA, const btDbvtNode* aB) override { pairs.TestPair(SlotOf(aA), SlotOf(aB)); }
    TriggerPairs& pairs;
};

void TriggerPairs::DropPairsOf(int aSlot, bool aQueueExits)
{
    for (const PairKey& pair : _previous) {
        if (!aQueueExits || (pair.low != aSlot && pair.high != aSlot))
            continue;
        _pendingExits.push_back({_colliders[static_cast<size_t>(pair.low)].handle, _colliders[static_cast<size_t>(pair.high)].handle});
    }
    std::erase_if(_previous, [aSlot](const PairKey& aPair) { return aPair.low == aSlot || aPair.high == aSlot; });
}

void TriggerPairs::Find(int aSimulatedColliders)
{
    // A layer is a plain field of the object; a change shows only by comparing.
    for (size_t slot = 0; slot < _colliders.size(); ++slot) {
        ColliderRecord& record = _colliders[slot];
        if (record.collider == nullptr)
            continue;
        const int layer = record.collider->gameObject().layer();
        if (layer != record.pairLayer) {
            record.pairLayer = layer;
            MarkDirty(static_cast<int>(slot));
        }
    }
    _current.clear();
    ResizeGrowing(_triggerBounds, _colliders.size());
    // When many colliders moved, one walk over every pair beats a search per moved one.
    if (_arePairsStale || _pairDirtySlots.size() * 4 > static_cast<size_t>(aSimulatedColliders))
        FindAllPairs();
    else
        FindChangedPairs();
    for (const int slot : _pairDirtySlots)
        _colliders[static_cast<size_t>(slot)].isPairDirty = false;
    _pairDirtySlots.clear();
    _arePairsStale = false;
}

void TriggerPairs::FindAllPairs()
{
    for (size_t slot = 0; slot < _colliders.size(); ++slot)
        if (_colliders[slot].collider != nullptr && _colliders[slot].isTrigger)
            _triggerBounds[slot] = VolumeOf(_colliders[slot].shape.AxisAlignedBounds());
    // One walk of the tree against itself meets every pair of leaves once, in an order
    // of the tree's making; the sort makes the list independent of it.
    PairCollector collector(*this);
    _tree.collideTTpersistentStack(_tree.m_root, _tree.m_root, collector);
    SortCurrent();
}

void TriggerPairs::FindChangedPairs()
{
    // A pair of two unchanged colliders overlaps exactly as it did last step: only the pairs
    // of the marked ones are tested again, each marked one against the tree with its own
    // tree box (which holds its shape, so every partner either side of the test is met).
    std::sort(_pairDirtySlots.begin(), _pairDirtySlots.end());
    _pairDirtySlots.erase(std::unique(_pairDirtySlots.begin(), _pairDirtySlots.end()), _pairDirtySlots.end());
    for (const int slot : _pairDirtySlots) {
        const ColliderRecord& record = _colliders[static_cast<size_t>(slot)];
        if (record.collider != nullptr && record.isTrigger)
            _triggerBounds[static_cast<size_t>(slot)] = VolumeOf(record.shape.AxisAlignedBounds());
    }
    for (const int slot : _pairDirtySlots) {
        const ColliderRecord& record = _colliders[static_cast<size_t>(slot)];
        if (record.collider == nullptr || !record.isPairDirty)
            continue;
        _candidates.clear();
        LeafCollector collector(_candidates);
        _tree.collideTVNoStackAlloc(_tree.m_root, record.leaf->volume, _treeStack, collector);
        for (const int other : _candidates) {
            // Two marked ones meet once, from the lower slot.
            if (other == slot || (_colliders[static_cast<size_t>(other)].isPairDirty && other < slot))
                continue;
            TestPair(slot, other);
        }
    }
    SortCurrent();
    _keptPairs.clear();
    for (const PairKey& pair : _previous)
        if (!_colliders[static_cast<size_t>(pair.low)].isPairDirty && !_colliders[static_cast<size_t>(pair.high)].isPairDirty)
            _keptPairs.push_back(pair);
    ResizeGrowing(_sortedPairs, _keptPairs.size() + _current.size());
    std::merge(_keptPairs.begin(), _keptPairs.end(), _current.begin(), _current.end(), _sortedPairs.begin());
    ResizeGrowing(_current, _sortedPairs.size());
    std::copy(_sortedPairs.begin(), _sortedPairs.end(), _current.begin());
}

void TriggerPairs::SortCurrent()
{
    // A step finds hundreds of pairs and most slots take part in a few: counting by the low
    // slot orders them but for each slot's partners, which are sorted in their own run.
    ResizeGrowing(_pairStarts, _colliders.size() + 1);
    std::fill(_pairStarts.begin(), _pairStarts.end(), 0);
    for (const PairKey& pair : _current)
        ++_pairStarts[static_cast<size_t>(pair.low) + 1];
    for (size_t slot = 1; slot < _pairStarts.size(); ++slot)
        _pairStarts[slot] += _pairStarts[slot - 1];
    ResizeGrowing(_sortedPairs, _current.size());
    for (const PairKey& pair : _current)
        _sortedPairs[static_cast<size_t>(_pairStarts[static_cast<size_t>(pair.low)]++)] = pair;
    // Each start now marks the end of its slot's run.
    size_t begin = 0;
    for (size_t slot = 0; slot + 1 < _pairStarts.size(); ++slot) {
        const auto end = static_cast<size_t>(_pairStarts[slot]);
        if (end - begin > 1)
            std::sort(_sortedPairs.begin() + static_cast<std::ptrdiff_t>(begin), _sortedPairs.begin() + static_cast<std::ptrdiff_t>(end));
        begin = end;
    }
    // Copied back rather than swapped, so each list keeps the capacity it grew to.
    std::copy(_sortedPairs.begin(), _sortedPairs.end(), _current.begin());
}

void TriggerPairs::TestPair(int aSlotA, int aSlotB)
{
    const bool isTriggerA = _colliders[static_cast<size_t>(aSlotA)].isTrigger;
    const bool isTriggerB = _colliders[static_cast<size_t>(aSlotB)].isTrigger;
    if (!isTriggerA && !isTriggerB)
        return;
    // The pair is judged from its trigger side (the lower slot of two triggers): that
    // trigger's own box against the other's tree box, then the exact shapes in that order.
    int triggerSlot = aSlotA;
    int otherSlot = aSlotB;
    if (!isTriggerA || (isTriggerB && aSlotB < aSlotA))
        std::swap(triggerSlot, otherSlot);
    const ColliderRecord& trigger = _colliders[static_cast<size_t>(triggerSlot)];
    const ColliderRecord& other = _colliders[static_cast<size_t>(otherSlot)];
    if (!Intersect(_triggerBounds[static_cast<size_t>(triggerSlot)], other.leaf->volume))
        return;
    if (!IsPairAllowed(trigger, other) || !ShapesOverlap(trigger.shape, other.shape))
        return;
    _current.push_back({std::min(triggerSlot, otherSlot), std::max(triggerSlot, otherSlot)});
}

void TriggerPairs::BuildEvents()
{
    _events.clear();
    for (const PendingExit& exit : _pendingExits)
        _events.push_back({EventKind::Exit, exit.a, exit.b});
    _pendingExits.clear();
    const auto handleOf = [this](int aSlot) { return _colliders[static_cast<size_t>(aSlot)].handle; };
    // Three merges of the sorted lists keep the order: exits, enters, stays.
    const auto merge = [&](EventKind aKind) {
        size_t i = 0;
        size_t j = 0;
        while (i < _previous.size() || j < _current.size()) {
            if (j == _current.size() || (i < _previous.size() && _previous[i] < _current[j])) {
                if (aKind == EventKind::Exit)
                    _events.push_back({aKind, handleOf(_previous[i].low), handleOf(_previous[i].high)});
                ++i;
            } else if (i == _previous.size() || _current[j] < _previous[i]) {
                if (aKind == EventKind::Enter)
                    _events.push_back({aKind, handleOf(_current[j].low), handleOf(_current[j].high)});
                ++j;
            } else {
                if (aKind == EventKind::Stay)
                    _events.push_back({aKind, handleOf(_current[j].low), handleOf(_current[j].high)});
                ++i;
                ++j;
            }
        }
    };
    merge(EventKind::Exit);
    merge(EventKind::Enter);
    merge(EventKind::Stay);
    _previous.swap(_current);
}

void TriggerPairs::Dispatch()
{
    _isDispatching = true;
    // Callbacks may switch colliders off (adding pending exits) but never touch events.
    for (size_t i = 0; i < _events.size(); ++i)
        Deliver(_events[i].kind, _events[i].a, _events[i].b);
    _isDispatching = false;
}

namespace {

void Call(Behaviour& aBehaviour, EventKind aKind, Collider& aOther)
{
    switch (aKind) {
    case EventKind::Enter: aBehaviour.OnTriggerEnter(aOther); break;
    case EventKind::Stay: aBehaviour.OnTriggerStay(aOther); break;
    case EventKind::Exit: aBehaviour.OnTriggerExit(aOther); break;
    }
}

[[nodiscard]] Behaviour::TriggerEvent TriggerEventOf(EventKind aKind) noexcept
{
    switch (aKind) {
    case EventKind::Enter: return Behaviour::TriggerEvent::Enter;
    case EventKind::Stay: return Behaviour::TriggerEvent::Stay;
    case EventKind::Exit: break;
    }
    return Behaviour::TriggerEvent::Exit;
}

/// The rest of a dispatch whose callback changed the object's components: by index over
/// the components as they are now, from the one after aLast (nothing when aLast went).
void SendAfter(GameObject& aObject, EventKind aKind, Collider& aOther, const Behaviour& aLast)
{
    const auto& components = aObject.components();
    size_t i = 0;
    while (i < components.size() && components[i].get() != &aLast)
        ++i;
    for (++i; i < aObject.components().size(); ++i) {
        auto* behaviour = ComponentCast<Behaviour>(aObject.components()[i].get());
        if (behaviour == nullptr || !behaviour->isActiveAndEnabled())
            continue;
        Call(*behaviour, aKind, aOther);
    }
}

void SendToObject(GameObject& aObject, EventKind aKind, Collider& aOther)
{
    // The object's behaviours are resolved once and kept until its components change; a
    // behaviour whose callback for this event showed it has no work is passed by.
    const Behaviour::TriggerEvent event = TriggerEventOf(aKind);
    const uint32_t version = aObject.ComponentsVersion();
    const std::vector<Behaviour*>& receivers = aObject.Behaviours();
    for (size_t i = 0; i < receivers.size(); ++i) {
        Behaviour& behaviour = *receivers[i];
        if (!behaviour.isActiveAndEnabled() || behaviour.IgnoresTrigger(event))
            continue;
        Call(behaviour, aKind, aOther);
        if (aObject.ComponentsVersion() != version) {
            SendAfter(aObject, aKind, aOther, behaviour);
            return;
        }
    }
}

} // namespace

Rigidbody* TriggerPairs::AttachedBodyOf(const Collider& aCollider) const
{
    // The record's answer stands while nothing it depends on moved: a new parent anywhere
    // up the hierarchy marks the collider's transform changed (and only this service clears
    // that mark, after resolving), and every body added or removed sets the dirty flag.
    if (aCollider._slot >= 0 && !_areAttachmentsDirty && !aCollider.transform().hasChanged()) {
        const ColliderRecord& record = _colliders[static_cast<size_t>(aCollider._slot)];
        if (record.isAttachedBodyKnown)
            return record.attachedBody;
    }
    return aCollider.attachedRigidbody();
}

void TriggerPairs::SendToSide(EventKind aKind, Collider& aSelf, Collider& aOther)
{
    GameObject& object = aSelf.gameObject();
    SendToObject(object, aKind, aOther);
    Rigidbody* body = AttachedBodyOf(aSelf);
    if (body != nullptr && &body->gameObject() != &object)
        SendToObject(body->gameObject(), aKind, aOther);
}

void TriggerPairs::Deliver(EventKind aKind, const Handle<Collider>& aA, const Handle<Collider>& aB)
{
    Collider* a = aA.Get();
    Collider* b = aB.Get();
    if (a == nullptr || b == nullptr)
        return;
    // Enters are always delivered so that every enter has its exit; a stay is dropped once
    // a side has left the simulation during this dispatch.
    if (aKind == EventKind::Stay && (!a->IsSimulated() || !b->IsSimulated()))
        return;
    SendToSide(aKind, *a, *b);
    a = aA.Get();
    b = aB.Get();
    if (a == nullptr || b == nullptr)
        return;
    SendToSide(aKind, *b, *a);
}

void TriggerPairs::DeliverExitsOf(Collider& aCollider)
{
    // Inside a dispatch the exits wait for the next step; by then the collider is gone
    // and they are dropped.
    if (_isDispatching)
        return;
    const Handle<Collider> handle(&aCollider);
    _flushScratch.clear();
    for (const PendingExit& exit : _pendingExits)
        if (exit.a == handle || exit.b == handle)
            _flushScratch.push_back(exit);
    if (_flushScratch.empty())
        return;
    std::erase_if(_pendingExits, [&](const PendingExit& aExit) { return aExit.a == handle || aExit.b == handle; });
    _isDispatching = true;
    for (const PendingExit& exit : _flushScratch)
        Deliver(EventKind::Exit, exit.a, exit.b);
    _isDispatching = false;
}

} // namespace PhysicsDetail
} // namespace Engine
