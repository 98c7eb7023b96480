#pragma once

// Private to the physics folder, like PhysicsBackend.h (whose declarations it uses).

#include "platform/physics/PhysicsBackend.h"

#include <compare>

namespace Engine::PhysicsDetail {

/// Two collider slots that overlap, the lower first.
struct PairKey {
    int low;
    int high;
    auto operator<=>(const PairKey&) const = default;
};

enum class EventKind : uint8_t { Exit, Enter, Stay };

struct TriggerEvent {
    EventKind kind;
    Handle<Collider> a;
    Handle<Collider> b;
};

struct PendingExit {
    Handle<Collider> a;
    Handle<Collider> b;
};

/// The physics world's trigger side: which pairs of simulated colliders, at least one of
/// them a trigger, overlap after each step, and the exit, enter and stay callbacks that
/// follow (see `Collider` for the rules). It reads the world's collider table and query
/// tree, which the world keeps up to date, and owns only its pair lists; the world owns it.
/// A steady scene allocates nothing per step.
class TriggerPairs {
public:
    /// Borrows the world's collider table, query tree and its stack, and the flag the world
    /// raises when collider-to-body attachments may have changed; all outlive this.
    TriggerPairs(const PhysicsWorld& aWorld, std::vector<ColliderRecord>& aColliders, btDbvt& aTree, btNodeStack& aTreeStack,
                 const bool& aAreAttachmentsDirty);

    /// Something the pairs of the collider in aSlot depend on changed (shape, tree box,
    /// trigger switch, body, layer): its pairs are looked for afresh at the next search.
    void MarkDirty(int aSlot);
    /// The next search tests every pair (first step, layer rules changed).
    void MarkStale() noexcept { _arePairsStale = true; }
    /// The collider in aSlot leaves the simulation (its record still filled): its running
    /// overlaps end, their exits queued for the next step when aQueueExits.
    void DropPairsOf(int aSlot, bool aQueueExits);
    /// The step's search: the overlaps running now, given how many colliders are simulated
    /// (many changed ones make one walk over every pair cheaper than a search per one).
    void Find(int aSimulatedColliders);
    /// The step's events from the last search against the one before, queued exits first,
    /// then exits, enters and stays, each in pair order.
    void BuildEvents();
    /// Delivers the step's events; each only while both colliders still exist.
    void Dispatch();
    /// Delivers at once the queued exits of aCollider (its destruction); outside a dispatch
    /// only, inside one they wait for the next step and are dropped then.
    void DeliverExitsOf(Collider& aCollider);
    /// Overlaps running after the last step.
    [[nodiscard]] int OverlapCount() const noexcept { return static_cast<int>(_previous.size()); }

private:
    struct PairCollector;

    void TestPair(int aSlotA, int aSlotB);
    void FindAllPairs();
    void FindChangedPairs();
    void SortCurrent();
    [[nodiscard]] bool IsPairAllowed(const ColliderRecord& aA, const ColliderRecord& aB) const;
    void Deliver(EventKind aKind, const Handle<Collider>& aA, const Handle<Collider>& aB);
    void SendToSide(EventKind aKind, Collider& aSelf, Collider& aOther);
    [[nodiscard]] Rigidbody* AttachedBodyOf(const Collider& aCollider) const;

    const PhysicsWorld& _world;
    std::vector<ColliderRecord>& _colliders;
    btDbvt& _tree;
    btNodeStack& _treeStack;
    const bool& _areAttachmentsDirty;

    std::vector<PairKey> _previous; ///< overlaps running after the last step, sorted
    std::vector<PairKey> _current;
    std::vector<PendingExit> _pendingExits;
    std::vector<PendingExit> _flushScratch;
    std::vector<TriggerEvent> _events;
    std::vector<int> _candidates;
    std::vector<btDbvtVolume> _triggerBounds; ///< per slot: a trigger's own box as of this step
    std::vector<int> _pairStarts;             ///< per slot: where its pairs begin in _sortedPairs
    std::vector<PairKey> _sortedPairs;
    std::vector<PairKey> _keptPairs;
    std::vector<int> _pairDirtySlots; ///< slots marked since the last search; may repeat or be free by now
    bool _arePairsStale = true;
    bool _isDispatching = false;
};

} // namespace Engine::PhysicsDetail
