#pragma once

#include "framework/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::Core {

/// The live nodes of one family, in the order their entities joined. Systems walk it by
/// index from Count() - 1 down to 0; removing the node being visited keeps such a walk
/// valid, because the removed position is above the next index visited.
///
/// Changes apply at once unless the list is locked (Lock), in which case they queue and
/// apply, in order, when the last lock is released. Nodes are borrowed from the family's
/// pool. Adding and removing allocates nothing once the list has grown.
template <typename T>
class KilnNodeList {
public:
    enum class PendingChange : int32_t { Add = 0, Remove = 1 };
    using NodeChangeDelegate = std::function<void(T&)>;

    /// Raised before a node enters the list.
    Event<T&> EventNodeAdded;
    /// Raised before a node leaves the list.
    Event<T&> EventNodeRemoved;

    /// The node at aIndex; an index outside [0, Count()) throws std::out_of_range.
    [[nodiscard]] T& Item(int32_t aIndex) const
    {
        if (aIndex < 0 || aIndex >= _count)
            ThrowOutOfRange(aIndex);
        return *_nodes[static_cast<size_t>(aIndex)];
    }
    [[nodiscard]] T& operator[](int32_t aIndex) const { return Item(aIndex); }
    [[nodiscard]] int32_t Count() const noexcept { return _count; }
    [[nodiscard]] bool IsLocked() const noexcept { return _lockCount > 0; }

    void Add(T& aNode)
    {
        if (_lockCount > 0) {
            _pending.emplace_back(&aNode, PendingChange::Add);
            return;
        }
        EventNodeAdded(aNode);
        _nodes.push_back(&aNode);
        ++_count;
    }

    /// Removes the first occurrence of aNode; a node not in the list raises nothing and
    /// changes nothing.
    void Remove(T& aNode)
    {
        if (_lockCount > 0) {
            _pending.emplace_back(&aNode, PendingChange::Remove);
            return;
        }
        if (std::find(_nodes.begin(), _nodes.end(), &aNode) == _nodes.end())
            return;
        EventNodeRemoved(aNode);
        // Searched again: a handler may have changed the list.
        const auto found = std::find(_nodes.begin(), _nodes.end(), &aNode);
        if (found == _nodes.end())
            return;
        _nodes.erase(found);
        --_count;
    }

    void Lock() noexcept { ++_lockCount; }
    /// Releases one lock; releasing the last applies the changes queued so far, in order.
    void Unlock()
    {
        --_lockCount;
        if (_lockCount > 0)
            return;
        _lockCount = 0;
        // Entries queued while applying (a handler that locks again) stay for the next release.
        const size_t count = _pending.size();
        for (size_t i = 0; i < count; ++i) {
            const auto [node, change] = _pending[i];
            if (change == PendingChange::Remove)
                Remove(*node);
            else
                Add(*node);
        }
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(count));
    }

private:
    [[noreturn]] void ThrowOutOfRange(int32_t aIndex) const
    {
        throw std::out_of_range("KilnNodeList: index " + std::to_string(aIndex) + " is outside a list of " +
                                std::to_string(_count) + " nodes");
    }

    std::vector<T*> _nodes;
    int32_t _count = 0;
    std::vector<std::pair<T*, PendingChange>> _pending;
    int32_t _lockCount = 0;
};

} // namespace Kiln::Core
